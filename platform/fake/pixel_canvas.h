#pragma once

// A canvas with pixels but no fonts or pictures, for comparing two drawings of one picture where
// Qt is not at hand (the fuzz harnesses). It keeps the properties a painter relies on: a picture
// is an opaque 10 x 10 block of its own pattern, white fills are white, and a text on a clear
// brush darkens what lies under it, again each time it is drawn. Shapes fill their bounding box.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace coilix::fake {

class PixelCanvas final : public Canvas {
  public:
    PixelCanvas(int width, int height);

    int width() const override { return width_; }
    int height() const override { return height_; }
    void resize(int width, int height) override;

    void setFontName(const std::string&) override {}
    void setFontSize(int points) override { fontSize_ = points; }
    int fontSize() const override { return fontSize_; }
    void setFontColor(Color color) override { fontColor_ = color; }
    void setPenWidth(int width) override { penWidth_ = width < 1 ? 1 : width; }
    int penWidth() const override { return penWidth_; }
    void setBrushColor(Color color) override { brushColor_ = color, brushClear_ = false; }
    void setBrushClear() override { brushClear_ = true; }
    bool brushClear() const override { return brushClear_; }
    Color brushColor() const override { return brushColor_; }

    void rectangle(int left, int top, int right, int bottom) override;
    void roundRect(int left, int top, int right, int bottom, int, int) override {
        rectangle(left, top, right, bottom);
    }
    void ellipse(int left, int top, int right, int bottom) override {
        rectangle(left, top, right, bottom);
    }
    void pie(int left, int top, int right, int bottom, int, int, int, int) override {
        rectangle(left, top, right, bottom);
    }
    void line(int x1, int y1, int x2, int y2) override;
    void polyline(std::span<const Point> points) override;
    void floodFill(int x, int y, Color border) override;
    void fillWhite(int left, int top, int right, int bottom) override;
    // Glyphs as FakeCanvas measures them: fontSize / 2 wide each, fontSize * 4 / 3 high.
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    // Takes the pictures of FakeResources.
    void draw(int x, int y, const Bitmap& bitmap) override;
    std::uint64_t changes() const override { return changes_; }

    // Row by row, 0xRRGGBB.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

  private:
    void fill(int left, int top, int right, int bottom, Color color);
    void set(int x, int y, Color color) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)] = color;
        }
    }

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    int fontSize_ = 8;
    Color fontColor_ = kBlack;
    int penWidth_ = 1;
    Color brushColor_ = kWhite;
    bool brushClear_ = false;
    std::uint64_t changes_ = 0;
};

}  // namespace coilix::fake
