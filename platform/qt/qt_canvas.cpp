#include "platform/qt/qt_canvas.h"

#include <QPen>
#include <cmath>
#include <cstring>
#include <numbers>

namespace coilix {

namespace {

QColor qcolor(Color c) {
    return QColor::fromRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// Points to pixels at 96 dpi, rounded as the system does.
int pixelsForPoints(int points) {
    return (points * 96 + (points >= 0 ? 36 : -36)) / 72;
}

}  // namespace

QtCanvas::QtCanvas(QImage& image) : image_(image) {
    font_.setFamily(QStringLiteral("times new roman"));
    updateFont();
    begin();
}

QtCanvas::~QtCanvas() {
    end();
}

void QtCanvas::begin() {
    if (painter_.isActive()) return;
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void QtCanvas::end() {
    if (painter_.isActive()) painter_.end();
}

void QtCanvas::updateFont() {
    font_.setPixelSize(std::max(1, pixelsForPoints(fontSize_)));
    metrics_.reset();
}

const QFontMetrics& QtCanvas::metrics() {
    if (!metrics_) metrics_.emplace(font_, &image_);
    return *metrics_;
}

void QtCanvas::setFontName(const std::string& name) {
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
    if (!brushClear_)
        painter_.fillRect(QRect(left, top, right - left, bottom - top), qcolor(brushColor_));
    QPen pen(Qt::black);
    pen.setWidth(penWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void QtCanvas::roundRect(int left, int top, int right, int bottom, int cornerWidth,
                         int cornerHeight) {
    if (right <= left || bottom <= top) return;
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
    usePenAndBrush();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBrush(Qt::NoBrush);
}

void QtCanvas::pie(int left, int top, int right, int bottom, int startX, int startY, int endX,
                   int endY) {
    if (right <= left || bottom <= top) return;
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
    usePenAndBrush();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void QtCanvas::fillWhite(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    painter_.fillRect(QRect(left, top, right - left, bottom - top), Qt::white);
}

void QtCanvas::textOut(int x, int y, const std::string& text) {
    const QString s = QString::fromStdString(text);
    const QFontMetrics& fm = metrics();
    if (!brushClear_) {
        painter_.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), qcolor(brushColor_));
    }
    painter_.setFont(font_);
    painter_.setPen(qcolor(fontColor_));
    painter_.drawText(QPoint(x, y + fm.ascent()), s);
}

int QtCanvas::textWidth(const std::string& text) {
    return metrics().horizontalAdvance(QString::fromStdString(text));
}

int QtCanvas::textHeight(const std::string& text) {
    (void)text;
    return metrics().height();
}

void QtCanvas::draw(int x, int y, const Bitmap& bitmap) {
    const QImage& sprite = static_cast<const QtBitmap&>(bitmap).image();
    const int w = sprite.width();
    const int h = sprite.height();
    if (x >= 0 && y >= 0 && x + w <= image_.width() && y + h <= image_.height() &&
        sprite.format() == image_.format()) {
        // Opaque, unscaled and inside the surface: copy the rows straight into the image.
        const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
        const qsizetype stride = image_.bytesPerLine();
        uchar* target = image_.bits() + y * stride + static_cast<qsizetype>(x) * 4;
        for (int row = 0; row < h; ++row, target += stride) {
            std::memcpy(target, sprite.constScanLine(row), rowBytes);
        }
        return;
    }
    painter_.drawImage(x, y, sprite);
}

}  // namespace coilix
