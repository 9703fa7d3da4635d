#include "platform/qt/qt_canvas.h"

#include <QPen>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <tuple>

namespace coilix {

namespace {

QColor qcolor(Color c) {
    return QColor::fromRgb(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                           static_cast<int>(c & 0xFF));
}

// Points to pixels at 96 dpi, rounded as the system does.
int pixelsForPoints(int points) {
    return (points * 96 + (points >= 0 ? 36 : -36)) / 72;
}

// More different texts than any screen shows; the cache starts afresh beyond it.
constexpr std::size_t kKeptTexts = 512;

// The largest glyph size, in device pixels, that Qt's raster engine draws from its glyph cache.
constexpr qreal kCachedGlyphLimit = 64;

// Copies an opaque picture's rows straight into the image at device pixel (x, y); false when
// the picture does not lie wholly inside or has another format.
bool copyRows(QImage& image, int x, int y, const QImage& picture) {
    const int w = picture.width();
    const int h = picture.height();
    if (x < 0 || y < 0 || x + w > image.width() || y + h > image.height() ||
        picture.format() != image.format()) {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    const qsizetype stride = image.bytesPerLine();
    uchar* target = image.bits() + y * stride + static_cast<qsizetype>(x) * 4;
    for (int row = 0; row < h; ++row, target += stride) {
        std::memcpy(target, picture.constScanLine(row), rowBytes);
    }
    return true;
}

}  // namespace

bool QtCanvas::TextKey::operator<(const TextKey& other) const {
    return std::tie(pixelSize, text, family) < std::tie(other.pixelSize, other.text, other.family);
}

namespace {
// A key and a probe compare as one tuple type, in the keys' own order.
using TextOrdered = std::tuple<int, std::string_view, const std::string&>;
}  // namespace

bool QtCanvas::TextOrder::operator()(const TextKey& a, const TextProbe& b) const {
    return TextOrdered(a.pixelSize, a.text, a.family) < TextOrdered(b.pixelSize, b.text, b.family);
}

bool QtCanvas::TextOrder::operator()(const TextProbe& a, const TextKey& b) const {
    return TextOrdered(a.pixelSize, a.text, a.family) < TextOrdered(b.pixelSize, b.text, b.family);
}

QtCanvas::QtCanvas(QImage& image) : image_(image) {
    setFontName("times new roman");
    begin();
}

QtCanvas::~QtCanvas() {
    end();
}

void QtCanvas::readSize() {
    const qreal r = image_.devicePixelRatio();
    width_ = static_cast<int>(std::lround(image_.width() / r));
    height_ = static_cast<int>(std::lround(image_.height() / r));
    const int columns = (width_ + kCellSize - 1) / kCellSize;
    const int rows = (height_ + kCellSize - 1) / kCellSize;
    if (columns != cellColumns_ || rows != cellRows_) {
        cellColumns_ = columns;
        cellRows_ = rows;
        cells_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), Drawn);
        cellsWhite_.assign(cells_.size(), 0);
    }
}

void QtCanvas::begin() {
    readSize();
    if (painter_.isActive() || image_.isNull()) return;
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Metrics belong to the device they were made for.
    metrics_.clear();
    currentMetrics_ = nullptr;
    texts_.clear();
    painterPixelSize_ = 0;
}

void QtCanvas::end() {
    if (painter_.isActive()) painter_.end();
}

void QtCanvas::resize(int width, int height, qreal ratio) {
    resizeFilled(width, height, ratio, Qt::white);
}

void QtCanvas::resize(int width, int height) {
    resizeFilled(width, height, ratio(), qcolor(brushColor_));
}

void QtCanvas::resizeFilled(int width, int height, qreal ratio, const QColor& fill) {
    end();
    QImage next(static_cast<int>(std::ceil(width * ratio)),
                static_cast<int>(std::ceil(height * ratio)), QImage::Format_RGB32);
    next.setDevicePixelRatio(ratio);
    next.fill(fill);
    {
        QPainter copy(&next);
        copy.setRenderHint(QPainter::SmoothPixmapTransform, true);
        copy.drawImage(QPointF(0, 0), image_);
    }
    image_ = std::move(next);
    begin();
    touch(0, 0, width_, height_, 0);
}

QRect QtCanvas::takeTouched() {
    const QRect touched = touched_;
    touched_ = QRect();
    return touched;
}

void QtCanvas::touch(int left, int top, int right, int bottom, int margin) {
    ++changes_;
    const QRect area =
        QRect(QPoint(left - margin, top - margin), QPoint(right + margin - 1, bottom + margin - 1))
            .intersected(QRect(0, 0, width_, height_));
    if (area.isEmpty()) return;
    touched_ = touched_.united(area);
    markCells(area);
}

void QtCanvas::markCells(const QRect& area) {
    for (int row = area.top() / kCellSize; row <= area.bottom() / kCellSize; ++row) {
        const std::size_t at = static_cast<std::size_t>(row) * cellColumns_;
        for (int column = area.left() / kCellSize; column <= area.right() / kCellSize; ++column) {
            cells_[at + column] = Drawn;
            cellsWhite_[at + column] = 0;
        }
    }
}

void QtCanvas::updateFont() {
    pixelSize_ = std::max(1, pixelsForPoints(fontSize_));
    font_.setPixelSize(pixelSize_);
    currentMetrics_ = nullptr;
}

const QFontMetrics& QtCanvas::metrics() {
    if (currentMetrics_ == nullptr) {
        const auto key = std::pair(family_, pixelSize_);
        auto found = metrics_.find(key);
        if (found == metrics_.end())
            found = metrics_.emplace(key, QFontMetrics(font_, &image_)).first;
        currentMetrics_ = &found->second;
    }
    return *currentMetrics_;
}

const QtCanvas::LaidOut& QtCanvas::laidOut(std::string_view text) {
    const auto found = texts_.find(TextProbe{family_, pixelSize_, text});
    if (found != texts_.end()) return found->second;
    if (texts_.size() >= kKeptTexts) texts_.clear();
    LaidOut entry;
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    entry.width = metrics().horizontalAdvance(string);
    // Glyphs smaller than this come from the glyph cache whichever way they are drawn, so the
    // laid-out runs give the very pixels drawText gives; larger ones drawText fills as outlines.
    if (pixelSize_ * ratio() < kCachedGlyphLimit) {
        QTextLayout layout(string, font_, &image_);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        entry.glyphs = layout.glyphRuns();
    } else {
        entry.string = string;
    }
    return texts_.emplace(TextKey{family_, pixelSize_, std::string(text)}, std::move(entry))
        .first->second;
}

void QtCanvas::setFontName(const std::string& name) {
    family_ = name;
    font_.setFamily(QString::fromStdString(name));
    updateFont();
}

void QtCanvas::setFontSize(int points) {
    if (points == fontSize_) return;
    fontSize_ = points;
    updateFont();
}

void QtCanvas::rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    touch(left, top, right, bottom, penWidth_);
    if (!brushClear_)
        painter_.fillRect(QRect(left, top, right - left, bottom - top), qcolor(brushColor_));
    QPen pen(Qt::black);
    pen.setWidth(penWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    if (ratio() == 1) {
        painter_.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    } else {
        // Through pixel centres, so that the frame covers whole logical pixels when scaled.
        painter_.drawRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
    }
}

void QtCanvas::roundRect(int left, int top, int right, int bottom, int cornerWidth,
                         int cornerHeight) {
    if (right <= left || bottom <= top) return;
    touch(left, top, right, bottom, penWidth_);
    // The outline runs along the pixel centres of the area's edge, the pen centred on it.
    QPen pen(Qt::black);
    pen.setWidth(penWidth_);
    painter_.setPen(pen);
    painter_.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(qcolor(brushColor_)));
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.drawRoundedRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1),
                             cornerWidth / 2.0, cornerHeight / 2.0);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBrush(Qt::NoBrush);
}

void QtCanvas::usePenAndBrush() {
    QPen pen(Qt::black);
    pen.setWidth(penWidth_);
    painter_.setPen(pen);
    painter_.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(qcolor(brushColor_)));
}

void QtCanvas::ellipse(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    touch(left, top, right, bottom, penWidth_);
    usePenAndBrush();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBrush(Qt::NoBrush);
}

void QtCanvas::pie(int left, int top, int right, int bottom, int startX, int startY, int endX,
                   int endY) {
    if (right <= left || bottom <= top) return;
    touch(left, top, right, bottom, penWidth_);
    // Angles as Qt counts them: degrees counter-clockwise from three o'clock, y pointing up.
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double start = std::atan2(cy - startY, startX - cx) * 180 / std::numbers::pi;
    const double end = std::atan2(cy - endY, endX - cx) * 180 / std::numbers::pi;
    double span = end - start;
    while (span <= 0) span += 360;
    if (span > 360 - 1e-9 || (startX == endX && startY == endY)) span = 360;
    usePenAndBrush();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    const QRectF area(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    if (span >= 360) {
        painter_.drawEllipse(area);
    } else {
        painter_.drawPie(area, static_cast<int>(std::lround(start * 16)),
                         static_cast<int>(std::lround(span * 16)));
    }
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBrush(Qt::NoBrush);
}

void QtCanvas::line(int x1, int y1, int x2, int y2) {
    touch(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1,
          penWidth_ + 1);
    usePenAndBrush();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

// Without antialiasing, so that a closed outline is a wall of whole pixels that a flood fill
// from inside cannot pass.
void QtCanvas::polyline(std::span<const Point> points) {
    if (points.size() < 2) return;
    int left = points[0].x, top = points[0].y, right = left, bottom = top;
    QVarLengthArray<QPointF, 16> centres;
    for (const Point& p : points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
        // Through pixel centres, as line() draws.
        centres.append(QPointF(p.x + 0.5, p.y + 0.5));
    }
    touch(left, top, right + 1, bottom + 1, penWidth_ + 1);
    QPen pen(Qt::black);
    pen.setWidth(penWidth_);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(centres.data(), static_cast<int>(centres.size()));
}

// A scan-line fill straight on the image's device pixels; the painter draws straight into the
// same memory, so it can stay open. Pixels already filled are remembered apart, as the brush
// colour may be that of pixels inside the area too.
void QtCanvas::floodFill(int x, int y, Color border) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || image_.depth() != 32) return;
    const qreal r = ratio();
    const int w = image_.width();
    const int h = image_.height();
    const int startX = std::min(w - 1, static_cast<int>(std::floor(x * r)));
    const int startY = std::min(h - 1, static_cast<int>(std::floor(y * r)));
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    auto row = [bits, stride](int py) { return reinterpret_cast<QRgb*>(bits + py * stride); };
    std::vector<std::uint8_t> done(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    auto open = [&](int px, int py) {
        return done[static_cast<std::size_t>(py) * w + px] == 0 &&
               (row(py)[px] & 0xFFFFFF) != (border & 0xFFFFFF);
    };
    if (!open(startX, startY)) return;

    const QRgb fill = 0xFF000000u | (brushColor_ & 0xFFFFFF);
    int minX = startX, maxX = startX, minY = startY, maxY = startY;
    std::vector<QPoint> seeds{QPoint(startX, startY)};
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        const int py = seed.y();
        if (!open(seed.x(), py)) continue;
        // The whole run of open pixels on this row, filled at once.
        int first = seed.x();
        while (first > 0 && open(first - 1, py)) --first;
        int last = seed.x();
        while (last + 1 < w && open(last + 1, py)) ++last;
        QRgb* pixels = row(py);
        std::uint8_t* marks = done.data() + static_cast<std::size_t>(py) * w;
        for (int px = first; px <= last; ++px) {
            pixels[px] = fill;
            marks[px] = 1;
        }
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
        // One seed for each run of open pixels above and below it.
        for (const int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int px = first; px <= last; ++px) {
                const bool isOpen = open(px, ny);
                if (isOpen && !inRun) seeds.emplace_back(px, ny);
                inRun = isOpen;
            }
        }
    }
    touch(static_cast<int>(std::floor(minX / r)), static_cast<int>(std::floor(minY / r)),
          static_cast<int>(std::ceil((maxX + 1) / r)), static_cast<int>(std::ceil((maxY + 1) / r)),
          0);
}

// Cells that are white already are left as they are: a tick clears the whole field, yet only the
// cells the snake, the food and the score line covered need painting.
void QtCanvas::fillWhite(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    const QRect area =
        QRect(left, top, right - left, bottom - top).intersected(QRect(0, 0, width_, height_));
    if (area.isEmpty()) return;
    ++changes_;
    touched_ = touched_.united(area);
    for (int row = area.top() / kCellSize; row <= area.bottom() / kCellSize; ++row) {
        const int cellTop = row * kCellSize;
        const int cellBottom = std::min(cellTop + kCellSize, height_);  // exclusive
        const int bandTop = std::max(area.top(), cellTop);
        const int bandBottom = std::min(area.bottom() + 1, cellBottom);
        const std::size_t at =
            static_cast<std::size_t>(row) * static_cast<std::size_t>(cellColumns_);
        // The cells of this row that the area covers whole; the others are painted in part.
        int wholeFirst = cellColumns_;
        int wholeLast = -1;
        if (bandTop == cellTop && bandBottom == cellBottom) {
            wholeFirst = (area.left() + kCellSize - 1) / kCellSize;
            wholeLast =
                area.right() + 1 >= width_ ? cellColumns_ - 1 : (area.right() + 1) / kCellSize - 1;
        }
        const int first = area.left() / kCellSize;
        const int last = area.right() / kCellSize;
        int runStart = -1;  // the first of a run of cells on this row that need paint
        auto flush = [&](int endColumn) {
            const int x0 = std::max(area.left(), runStart * kCellSize);
            const int x1 = std::min(area.right() + 1, endColumn * kCellSize);
            painter_.fillRect(QRect(x0, bandTop, x1 - x0, bandBottom - bandTop), Qt::white);
            runStart = -1;
        };
        for (int column = first; column <= last; ++column) {
            const std::size_t k = at + static_cast<std::size_t>(column);
            bool paint = true;
            if (column >= wholeFirst && column <= wholeLast) {
                paint = cellsWhite_[k] == 0;
                if (paint || cells_[k] != Untouched) cells_[k] = Whitened;
                cellsWhite_[k] = 1;
            } else {
                cells_[k] = Drawn;
                cellsWhite_[k] = 0;
            }
            if (paint && runStart < 0) runStart = column;
            if (!paint && runStart >= 0) flush(column);
        }
        if (runStart >= 0) flush(last + 1);
    }
}

void QtCanvas::textOut(int x, int y, const std::string& text) {
    const LaidOut& laid = laidOut(text);
    const QFontMetrics& fm = metrics();
    // Glyphs may reach a little past their advance (italics, overhangs).
    touch(x, y, x + laid.width, y + fm.height(), fm.height() / 4 + 1);
    if (!brushClear_) {
        painter_.fillRect(QRect(x, y, laid.width, fm.height()), qcolor(brushColor_));
    }
    if (painterPixelSize_ != pixelSize_ || painterFamily_ != family_) {
        painter_.setFont(font_);
        painterPixelSize_ = pixelSize_;
        painterFamily_ = family_;
    }
    if (textPenColor_ != fontColor_ || textPen_.style() == Qt::NoPen) {
        textPen_ = QPen(qcolor(fontColor_));
        textPenColor_ = fontColor_;
    }
    painter_.setPen(textPen_);
    if (laid.glyphs.isEmpty()) {
        painter_.drawText(QPoint(x, y + fm.ascent()), laid.string);
    } else {
        for (const QGlyphRun& run : laid.glyphs) painter_.drawGlyphRun(QPointF(x, y), run);
    }
}

int QtCanvas::textWidth(const std::string& text) {
    return laidOut(text).width;
}

int QtCanvas::textHeight(const std::string& text) {
    (void)text;
    return metrics().height();
}

void QtCanvas::draw(int x, int y, const Bitmap& bitmap) {
    const auto& picture = static_cast<const QtBitmap&>(bitmap);
    const QImage& sprite = picture.image();
    const int w = sprite.width();
    const int h = sprite.height();
    touch(x, y, x + w, y + h, 0);
    const qreal r = ratio();
    if (r == 1 && copyRows(image_, x, y, sprite)) return;
    if (r == 2 && !picture.image2x().isNull() &&
        copyRows(image_, 2 * x, 2 * y, picture.image2x())) {
        return;
    }
    // Partly outside, or a ratio without pictures of its own: drawn through the painter, from
    // the sharpest picture there is.
    const QImage& source = r > 1 && !picture.image2x().isNull() ? picture.image2x() : sprite;
    painter_.drawImage(QRectF(x, y, w, h), source);
}

}  // namespace coilix
