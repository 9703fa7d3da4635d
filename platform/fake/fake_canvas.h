#pragma once

// The canvas of the tests: it draws nothing and records every drawing operation.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace coilix::fake {

// A picture known by its name alone, 10 x 10 pixels.
struct FakeBitmap final : Bitmap {
    explicit FakeBitmap(std::string n) : name(std::move(n)) {}
    int width() const override { return 10; }
    int height() const override { return 10; }
    std::string name;
};

// One drawing operation with the canvas state it was made in.
struct DrawOp {
    enum Kind {
        Rectangle,
        RoundRect,
        Ellipse,
        Pie,
        Line,
        FillWhite,
        Text,
        Sprite,
        Polyline,
        FloodFill
    } kind = Rectangle;
    int x = 0, y = 0, right = 0, bottom = 0;
    int cornerWidth = 0, cornerHeight = 0;  // a pie's end point for Pie
    std::string text;                       // the text, or the sprite's name
    int fontSize = 0;
    Color fontColor = kBlack;
    bool brushClear = false;
    Color brushColor = kWhite;
    int penWidth = 1;
    std::vector<Point> points;  // a polyline's points
    Color border = kBlack;      // a flood fill's border colour
};

// Text metrics are simple and exact: every character is fontSize / 2 pixels wide (at least 1),
// and a line is fontSize * 4 / 3 pixels high.
class FakeCanvas final : public Canvas {
  public:
    FakeCanvas(int width = 600, int height = 600) : width_(width), height_(height) {}
    void resize(int width, int height) override {
        width_ = width, height_ = height;
        ++changes_;
    }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setFontName(const std::string& name) override { fontName = name; }
    void setFontSize(int points) override { fontSize_ = points; }
    int fontSize() const override { return fontSize_; }
    void setFontColor(Color color) override { fontColor_ = color; }
    void setPenWidth(int width) override { penWidth_ = width; }
    int penWidth() const override { return penWidth_; }
    void setBrushColor(Color color) override { brushColor_ = color, brushClear_ = false; }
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
    void fillWhite(int left, int top, int right, int bottom) override;
    void polyline(std::span<const Point> points) override;
    void floodFill(int x, int y, Color border) override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    void draw(int x, int y, const Bitmap& bitmap) override;
    std::uint64_t changes() const override { return changes_; }

    Color fontColor() const { return fontColor_; }
    std::vector<DrawOp> ops;
    std::string fontName;
    void clear() { ops.clear(); }
    // The texts drawn since the last clear(), in order.
    std::vector<std::string> texts() const;
    // The sprites drawn since the last clear(), in order.
    std::vector<std::string> sprites() const;
    // The operations of one kind since the last clear(), in order.
    std::vector<DrawOp> opsOf(DrawOp::Kind kind) const;
    // The round rectangles drawn since the last clear(), in order.
    std::vector<DrawOp> roundRects() const;
    // The last text op whose text equals `text`, if any.
    std::optional<DrawOp> findText(const std::string& text) const;

  private:
    DrawOp op(DrawOp::Kind kind) const;
    int width_, height_;
    int fontSize_ = 8;
    Color fontColor_ = kBlack;
    int penWidth_ = 1;
    Color brushColor_ = kWhite;
    bool brushClear_ = false;
    mutable std::uint64_t changes_ = 0;
};

}  // namespace coilix::fake
