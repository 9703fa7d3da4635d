/*
 * Turns each drawing call into a record that a test can read back. A drawing method gets a DrawOp
 * from op(), already stamped with the current font, brush and pen settings, adds its own arguments
 * and appends it to `ops`; the query methods filter that list and return copies. A setter
 * therefore affects only operations drawn after it. Coordinates are kept as given, neither clipped
 * nor put in order.
 */
#include "platform/fake/fake_canvas.h"

#include <cstddef>

namespace coilix::fake {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): of the pair C3 A9, C3 counts
// and A9 does not, giving one character.
std::size_t codePoints(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

}  // namespace

// Advances the change counter too, so call it once per recorded operation; clear() empties `ops`
// but leaves that counter alone.
DrawOp FakeCanvas::op(DrawOp::Kind kind) const {
    ++changes_;
    DrawOp o;
    o.kind = kind;
    o.fontSize = fontSize_;
    o.fontColor = fontColor_;
    o.brushClear = brushClear_;
    o.brushColor = brushColor_;
    o.penWidth = penWidth_;
    return o;
}

void FakeCanvas::rectangle(int left, int top, int right, int bottom) {
    DrawOp o = op(DrawOp::Rectangle);
    o.x = left, o.y = top, o.right = right, o.bottom = bottom;
    ops.push_back(o);
}

void FakeCanvas::roundRect(int left, int top, int right, int bottom, int cornerWidth,
                           int cornerHeight) {
    DrawOp o = op(DrawOp::RoundRect);
    o.x = left, o.y = top, o.right = right, o.bottom = bottom;
    o.cornerWidth = cornerWidth, o.cornerHeight = cornerHeight;
    ops.push_back(o);
}

std::vector<DrawOp> FakeCanvas::roundRects() const {
    return opsOf(DrawOp::RoundRect);
}

void FakeCanvas::ellipse(int left, int top, int right, int bottom) {
    DrawOp o = op(DrawOp::Ellipse);
    o.x = left, o.y = top, o.right = right, o.bottom = bottom;
    ops.push_back(o);
}

// The start point is dropped, so two pies that differ only there record the same.
void FakeCanvas::pie(int left, int top, int right, int bottom, int, int, int endX, int endY) {
    DrawOp o = op(DrawOp::Pie);
    o.x = left, o.y = top, o.right = right, o.bottom = bottom;
    o.cornerWidth = endX, o.cornerHeight = endY;
    ops.push_back(o);
}

void FakeCanvas::line(int x1, int y1, int x2, int y2) {
    DrawOp o = op(DrawOp::Line);
    o.x = x1, o.y = y1, o.right = x2, o.bottom = y2;
    ops.push_back(o);
}

std::vector<DrawOp> FakeCanvas::opsOf(DrawOp::Kind kind) const {
    std::vector<DrawOp> out;
    for (const auto& o : ops) {
        if (o.kind == kind) out.push_back(o);
    }
    return out;
}

void FakeCanvas::fillWhite(int left, int top, int right, int bottom) {
    DrawOp o = op(DrawOp::FillWhite);
    o.x = left, o.y = top, o.right = right, o.bottom = bottom;
    ops.push_back(o);
}

void FakeCanvas::polyline(std::span<const Point> points) {
    DrawOp o = op(DrawOp::Polyline);
    // Copied because the span does not own its points.
    o.points.assign(points.begin(), points.end());
    ops.push_back(o);
}

void FakeCanvas::floodFill(int x, int y, Color border) {
    DrawOp o = op(DrawOp::FloodFill);
    o.x = x, o.y = y, o.border = border;
    ops.push_back(o);
}

void FakeCanvas::textOut(int x, int y, const std::string& text) {
    DrawOp o = op(DrawOp::Text);
    o.x = x, o.y = y, o.text = text;
    ops.push_back(o);
}

int FakeCanvas::textWidth(const std::string& text) {
    // Integer division: sizes 8 and 9 both give 4 pixels, and size 1 would give 0 without the
    // fallback.
    const int perCharacter = fontSize_ / 2 > 0 ? fontSize_ / 2 : 1;
    return static_cast<int>(codePoints(text)) * perCharacter;
}

int FakeCanvas::textHeight(const std::string&) {
    // Multiplying first keeps precision: size 8 gives 32 / 3 = 10. Empty text is just as high.
    return fontSize_ * 4 / 3;
}

void FakeCanvas::draw(int x, int y, const Bitmap& bitmap) {
    DrawOp o = op(DrawOp::Sprite);
    // The cast is unchecked, so the bitmap must be a FakeBitmap.
    o.x = x, o.y = y, o.text = static_cast<const FakeBitmap&>(bitmap).name;
    ops.push_back(o);
}

std::vector<std::string> FakeCanvas::texts() const {
    std::vector<std::string> out;
    for (const auto& o : ops) {
        if (o.kind == DrawOp::Text) out.push_back(o.text);
    }
    return out;
}

std::vector<std::string> FakeCanvas::sprites() const {
    std::vector<std::string> out;
    for (const auto& o : ops) {
        if (o.kind == DrawOp::Sprite) out.push_back(o.text);
    }
    return out;
}

std::optional<DrawOp> FakeCanvas::findText(const std::string& text) const {
    // Searched from the back, so a text drawn repeatedly yields its latest state.
    for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
        if (it->kind == DrawOp::Text && it->text == text) return *it;
    }
    return std::nullopt;
}

}  // namespace coilix::fake
