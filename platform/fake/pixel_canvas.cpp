#include "platform/fake/pixel_canvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "platform/fake/fake_canvas.h"

namespace coilix::fake {

// Negative sizes become 0, since a negative int cast to size_t would ask for a huge array.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kWhite) {}

void PixelCanvas::resize(int width, int height) {
    ++changes_;
    const int w = std::max(width, 0);
    const int h = std::max(height, 0);
    // The top left part common to both sizes is kept, and newly gained area takes the brush
    // colour.
    std::vector<std::uint32_t> next(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                    brushColor_);
    for (int y = 0; y < std::min(h, height_); ++y) {
        for (int x = 0; x < std::min(w, width_); ++x) {
            next[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                 static_cast<std::size_t>(x)] =
                pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(x)];
        }
    }
    pixels_ = std::move(next);
    // The old width is needed to index the old pixels, so the sizes change only after the copy.
    width_ = w;
    height_ = h;
}

void PixelCanvas::fill(int left, int top, int right, int bottom, Color color) {
    const int x0 = std::max(left, 0);
    const int x1 = std::min(right, width_);
    // An empty or wholly clipped span must stop here, because std::fill needs its start not to lie
    // after its end.
    if (x1 <= x0) return;
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
        auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(row + x0, row + x1, color);
    }
}

void PixelCanvas::rectangle(int left, int top, int right, int bottom) {
    ++changes_;
    if (!brushClear_) fill(left, top, right, bottom, brushColor_);
    // Right and bottom are exclusive: rectangle(0, 0, 3, 3) outlines columns and rows 0 to 2 and
    // leaves (1, 1) to the brush.
    for (int x = left; x < right; ++x) set(x, top, kBlack), set(x, bottom - 1, kBlack);
    for (int y = top; y < bottom; ++y) set(left, y, kBlack), set(right - 1, y, kBlack);
}

void PixelCanvas::line(int x1, int y1, int x2, int y2) {
    ++changes_;
    // One step per pixel along the longer axis leaves no gaps, and both ends are drawn. From (0,
    // 0) to (4, 2) there are 4 steps and y runs 0, 0, 1, 1, 2. With equal ends steps is 0, and the
    // checks below avoid dividing by it.
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int k = 0; k <= steps; ++k) {
        set(x1 + (steps == 0 ? 0 : (x2 - x1) * k / steps),
            y1 + (steps == 0 ? 0 : (y2 - y1) * k / steps), kBlack);
    }
}

void PixelCanvas::polyline(std::span<const Point> points) {
    for (std::size_t k = 1; k < points.size(); ++k) {
        // Each segment counts as a change of its own; fewer than two points draw nothing.
        line(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y);
    }
}

void PixelCanvas::floodFill(int x, int y, Color border) {
    auto at = [this](int px, int py) -> std::uint32_t& {
        return pixels_[static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(px)];
    };
    // The range checks come first, as at() does not check its index. A start already in the brush
    // colour has nothing to spread from.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || at(x, y) == border ||
        at(x, y) == brushColor_) {
        return;
    }
    ++changes_;
    std::vector<Point> seeds{{x, y}};
    while (!seeds.empty()) {
        const Point p = seeds.back();
        seeds.pop_back();
        // Neighbours are pushed unchecked, so a seed may lie outside or be queued twice. Painted
        // pixels have the brush colour and are skipped the second time, which is what ends the
        // loop.
        if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_) continue;
        std::uint32_t& pixel = at(p.x, p.y);
        if (pixel == border || pixel == brushColor_) continue;
        pixel = brushColor_;
        seeds.insert(seeds.end(), {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}});
    }
}

void PixelCanvas::fillWhite(int left, int top, int right, int bottom) {
    ++changes_;
    fill(left, top, right, bottom, kWhite);
}

void PixelCanvas::textOut(int x, int y, const std::string& text) {
    ++changes_;
    const int right = x + textWidth(text);
    const int bottom = y + textHeight(text);
    if (!brushClear_) fill(x, y, right, bottom, brushColor_);
    // Some pixels of the box, chosen by the text, take a part of the font colour.
    const std::size_t pattern = std::hash<std::string>{}(text);
    const int x0 = std::max(x, 0);
    const int x1 = std::min(right, width_);
    for (int py = std::max(y, 0); py < std::min(bottom, height_); ++py) {
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(py) * width_;
        // The pattern at column x0; a column further on adds 7.
        std::size_t phase = (static_cast<std::size_t>(x0 - x) * 7 +
                             static_cast<std::size_t>(py - y) * 13 + pattern) %
                            5;
        // Adding 7 modulo 5 is adding 2. The phase runs 0, 2, 4, 1, 3 and only 0 and 1 are inked,
        // so two pixels in five change.
        for (int px = x0; px < x1; ++px, phase = (phase + 2) % 5) {
            if (phase >= 2) continue;
            std::uint32_t& pixel = row[px];
            Color mixed = 0;
            for (int shift : {0, 8, 16}) {
                const std::uint32_t under = (pixel >> shift) & 0xFF;
                const std::uint32_t ink = (fontColor_ >> shift) & 0xFF;
                // Each channel is three parts old pixel and one part font colour: black on white
                // gives 255 * 3 / 4 = 191.
                mixed |= ((under * 3 + ink) / 4) << shift;
            }
            pixel = mixed;
        }
    }
}

int PixelCanvas::textWidth(const std::string& text) {
    std::size_t count = 0;
    // Counts characters, not bytes, by leaving out UTF-8 continuation bytes. At font size 12 each
    // is 6 wide, so "é1" measures 12.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return static_cast<int>(count) * std::max(fontSize_ / 2, 1);
}

int PixelCanvas::textHeight(const std::string&) {
    // The text plays no part, so line breaks add no height; font size 12 gives 16.
    return fontSize_ * 4 / 3;
}

void PixelCanvas::draw(int x, int y, const Bitmap& bitmap) {
    ++changes_;
    // The cast is unchecked, so the bitmap must be a FakeBitmap.
    const auto& picture = static_cast<const FakeBitmap&>(bitmap);
    const std::uint32_t seed = static_cast<std::uint32_t>(std::hash<std::string>{}(picture.name));
    // Only the visible part is visited: with x = -3 the first three columns are skipped.
    const int dx0 = std::max(-x, 0);
    const int dx1 = std::min(picture.width(), width_ - x);
    for (int dy = std::max(-y, 0); dy < std::min(picture.height(), height_ - y); ++dy) {
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y + dy) * width_;
        for (int dx = dx0; dx < dx1; ++dx) {
            // The colour depends on the place within the picture, not on the canvas, so a picture
            // looks the same wherever it is drawn. The mask keeps the low 24 bits.
            row[x + dx] = (seed ^ static_cast<std::uint32_t>(dx * 40503 + dy * 97)) & 0xFFFFFF;
        }
    }
}

}  // namespace coilix::fake
