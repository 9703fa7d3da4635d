#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace coilix {

// A picture resource, decoded once: as drawn for ratio 1, and where there is one, as drawn for
// ratio 2 at twice the size, for sharp pictures on high-density screens. The larger picture is
// decoded only when a canvas at ratio 2 first draws it, so an ordinary screen never holds it.
class QtBitmap final : public Bitmap {
  public:
    explicit QtBitmap(QImage image, QString path2x = {})
        : image_(std::move(image)), path2x_(std::move(path2x)) {}
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    const QImage& image() const { return image_; }
    // Null when there is no picture for ratio 2.
    const QImage& image2x() const {
        if (!path2x_.isEmpty()) {
            image2x_ = QImage(path2x_).convertToFormat(QImage::Format_RGB32);
            path2x_.clear();
        }
        return image2x_;
    }

  private:
    QImage image_;
    mutable QString path2x_;  // where the picture for ratio 2 is, until it is decoded
    mutable QImage image2x_;
};

// The drawing surface as a 24-bit QImage, painted with one QPainter that stays open.
//
// The logic draws in logical pixels; the image holds device pixels at its device pixel ratio
// (1 on ordinary screens, 2 on high-density ones), so text, lines and rings come out sharp while
// every coordinate and hit test stays as the logic computed it. The canvas keeps the area its
// operations have touched since it was last asked, so that only that area is looked at when the
// picture goes to the screen.
class QtCanvas final : public Canvas {
  public:
    explicit QtCanvas(QImage& image);
    ~QtCanvas() override;

    // Call before the image is replaced or resized, and begin() again afterwards.
    void end();
    void begin();

    // A new picture of the given logical size at the given ratio: the old picture stays in its
    // top-left corner, the rest is white.
    void resize(int width, int height, qreal ratio);
    // The same at the current ratio, the rest in the brush colour.
    void resize(int width, int height) override;
    qreal ratio() const { return image_.devicePixelRatio(); }
    const QImage& image() const { return image_; }

    // The logical area touched since the last call; empty when nothing was drawn.
    QRect takeTouched();

    // What happened to each cell of the surface (10 x 10 logical pixels, row by row) since the
    // last presentation, so that the presenter compares only cells that may have changed.
    enum CellState : std::uint8_t {
        Untouched = 0,  // nothing drawn: the pixels are as presented
        Whitened = 1,   // the whole cell filled with white, and nothing drawn over it since
        Drawn = 2,      // anything else
    };
    static constexpr int kCellSize = 10;
    int cellColumns() const { return cellColumns_; }
    int cellRows() const { return cellRows_; }
    const std::vector<std::uint8_t>& cellStates() const { return cells_; }
    // Marks every cell untouched: the picture has been presented.
    void presented() { std::fill(cells_.begin(), cells_.end(), Untouched); }

    int width() const override { return width_; }
    int height() const override { return height_; }

    void setFontName(const std::string& name) override;
    void setFontSize(int points) override;
    int fontSize() const override { return fontSize_; }
    void setFontColor(Color color) override { fontColor_ = color; }

    void setPenWidth(int width) override { penWidth_ = width < 1 ? 1 : width; }
    int penWidth() const override { return penWidth_; }

    void setBrushColor(Color color) override {
        brushColor_ = color;
        brushClear_ = false;
    }
    void setBrushClear() override { brushClear_ = true; }
    bool brushClear() const override { return brushClear_; }
    Color brushColor() const override { return brushColor_; }

    void rectangle(int left, int top, int right, int bottom) override;
    void roundRect(int left, int top, int right, int bottom, int cornerWidth,
                   int cornerHeight) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void pie(int left, int top, int right, int bottom, int startX, int startY, int endX,
             int endY) override;
    void line(int x1, int y1, int x2, int y2) override;
    void polyline(std::span<const Point> points) override;
    void floodFill(int x, int y, Color border) override;
    void fillWhite(int left, int top, int right, int bottom) override;

    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;

    void draw(int x, int y, const Bitmap& bitmap) override;
    std::uint64_t changes() const override { return changes_; }

  private:
    // A text as the current font lays it out, kept so that drawing the same text again, as the
    // score line does every tick, costs no conversion, layout or allocation.
    struct LaidOut {
        QList<QGlyphRun> glyphs;  // small texts: drawn without a new layout
        QString string;           // large texts
        int width = 0;
    };
    struct TextKey {
        std::string family;
        int pixelSize;
        std::string text;
        bool operator<(const TextKey& other) const;
    };
    struct TextProbe {
        const std::string& family;
        int pixelSize;
        std::string_view text;
    };
    struct TextOrder {
        // NOLINTNEXTLINE(readability-identifier-naming): the name the standard looks up.
        using is_transparent = void;
        bool operator()(const TextKey& a, const TextKey& b) const { return a < b; }
        bool operator()(const TextKey& a, const TextProbe& b) const;
        bool operator()(const TextProbe& a, const TextKey& b) const;
    };
    const LaidOut& laidOut(std::string_view text);

    void resizeFilled(int width, int height, qreal ratio, const QColor& fill);
    void usePenAndBrush();
    void updateFont();
    const QFontMetrics& metrics();
    void touch(int left, int top, int right, int bottom, int margin);
    void markCells(const QRect& area);
    void readSize();

    QImage& image_;
    int width_ = 0;
    int height_ = 0;
    QPainter painter_;
    QFont font_;
    std::string family_;
    int pixelSize_ = 0;
    // Metrics of every font size used so far; a screen uses a handful.
    std::map<std::pair<std::string, int>, QFontMetrics> metrics_;
    const QFontMetrics* currentMetrics_ = nullptr;
    std::map<TextKey, LaidOut, TextOrder> texts_;
    int fontSize_ = 8;
    Color fontColor_ = kBlack;
    int penWidth_ = 1;
    Color brushColor_ = kWhite;
    bool brushClear_ = false;
    QRect touched_;
    int cellColumns_ = 0;
    int cellRows_ = 0;
    std::vector<std::uint8_t> cells_;       // CellState of each cell
    std::vector<std::uint8_t> cellsWhite_;  // 1 where the image's cell is white throughout
    // What the painter holds, so that it is set only when it changes.
    std::string painterFamily_;
    int painterPixelSize_ = 0;
    QPen textPen_;
    Color textPenColor_ = kBlack;
    std::uint64_t changes_ = 0;
};

}  // namespace coilix
