#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace coilix {

// 0xRRGGBB.
using Color = std::uint32_t;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kRed = 0xFF0000;
inline constexpr Color kGrey = 0x808080;

// A point of the surface, in pixels.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A width and a height, in pixels.
struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// A decoded picture kept by the resource loader; the canvas knows how to draw it.
class Bitmap {
  public:
    virtual ~Bitmap() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// The drawing surface `img` and its one shared pen, brush and font.
//
// Coordinates are pixels; rectangles take two corners with the right and bottom edges exclusive.
// Text is drawn with the top-left corner of its cell at (x, y); while the brush is solid the cell
// is painted with the brush colour first, while it is clear the text stands on what is there.
// Strings are UTF-8.
class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // A new size: the old picture stays in the top-left corner and new area takes the brush
    // colour.
    virtual void resize(int width, int height) = 0;

    virtual void setFontName(const std::string& name) = 0;
    // Font size in points; at 96 dpi a size of n is n * 96 / 72 pixels high.
    virtual void setFontSize(int points) = 0;
    virtual int fontSize() const = 0;
    virtual void setFontColor(Color color) = 0;

    virtual void setPenWidth(int width) = 0;
    virtual int penWidth() const = 0;

    // Setting the colour makes the brush solid again.
    virtual void setBrushColor(Color color) = 0;
    virtual void setBrushClear() = 0;
    virtual bool brushClear() const = 0;
    virtual Color brushColor() const = 0;

    // Outline with the pen, interior with the brush.
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    // A rectangle with corners rounded by an ellipse of cornerWidth x cornerHeight.
    virtual void roundRect(int left, int top, int right, int bottom, int cornerWidth,
                           int cornerHeight) = 0;
    // The ellipse inscribed in the rectangle.
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    // The sector of the ellipse inscribed in the rectangle that runs counter-clockwise (as seen on
    // the screen) from the radius towards (startX, startY) to the radius towards (endX, endY);
    // the whole ellipse when the two directions coincide.
    virtual void pie(int left, int top, int right, int bottom, int startX, int startY, int endX,
                     int endY) = 0;
    // A straight line with the pen.
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // Straight lines with the pen from each point to the next.
    virtual void polyline(std::span<const Point> points) = 0;
    // Paints with the brush colour the area around (x, y) that is bounded by pixels of the colour
    // `border`; nothing when (x, y) itself has that colour or lies outside.
    virtual void floodFill(int x, int y, Color border) = 0;
    // Fills with white directly, ignoring pen and brush.
    virtual void fillWhite(int left, int top, int right, int bottom) = 0;

    virtual void textOut(int x, int y, const std::string& text) = 0;
    virtual int textWidth(const std::string& text) = 0;
    virtual int textHeight(const std::string& text) = 0;

    // Opaque copy of a bitmap with its top-left corner at (x, y).
    virtual void draw(int x, int y, const Bitmap& bitmap) = 0;

    // Counts the operations that drew on the surface, resizing included, so that a painter can
    // tell whether anyone drew since it last did.
    virtual std::uint64_t changes() const = 0;
};

}  // namespace coilix
