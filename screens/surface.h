#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/window.h"
#include "settings/settings_record.h"
#include "text/text_table.h"

namespace coilix {

// The pointer roles, each the program's own cursor or the system's as cursorsOn chooses.
Cursor normalCursor(const TSettings& settings);
Cursor hoverCursor(const TSettings& settings);

// The drawing conventions every screen shares.
class Surface {
  public:
    Surface(Canvas& canvas, Window& window, const TextTable& texts, const TSettings& settings)
        : canvas(canvas), window(window), texts_(texts), settings_(settings) {}

    int width() const { return canvas.width(); }
    int height() const { return canvas.height(); }
    const std::string& text(int line) const { return texts_.text(settings_.language, line); }

    // Blanks the screen: a white page in a one-pixel frame over the surface's whole cells.
    void clear();
    // Text line `line` centred horizontally with its top at `top`, in the current font.
    void centred(int line, int top);
    // Text line `line` as the screen's title: centred near the top, in a font that grows with
    // the surface's height.
    void title(int line);
    // The text's width and height in the given font size; the canvas keeps its current size.
    std::pair<int, int> measure(const std::string& text, int fontSize);

    void setNormalCursor() { window.setCursor(normalCursor(settings_)); }
    void setHoverCursor() { window.setCursor(hoverCursor(settings_)); }
    // Text line `line` centred between two x bounds, with its top at `top`.
    void centredBetween(const std::string& text, int left, int right, int top);

    Canvas& canvas;
    Window& window;

  private:
    const TextTable& texts_;
    const TSettings& settings_;
};

}  // namespace coilix
