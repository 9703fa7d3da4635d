/*
 * Places text by measuring it in the canvas's current font, so the font size has to be set before
 * a line is centred.
 */
#include "screens/surface.h"

#include "screens/geometry.h"

namespace coilix {

Cursor normalCursor(const TSettings& s) {
    return isOn(s.cursorsOn) ? Cursor::Custom1 : Cursor::Default;
}
Cursor hoverCursor(const TSettings& s) {
    return isOn(s.cursorsOn) ? Cursor::Custom2 : Cursor::HandPoint;
}

void Surface::clear() {
    canvas.rectangle(0, 0, layout::fieldWidth(width()), layout::fieldHeight(height()));
}

void Surface::centred(int line, int top) {
    const std::string& s = text(line);
    // Integer division leaves the odd pixel on the right: width 600 and text 121 wide give x =
    // 239.
    canvas.textOut((width() - canvas.textWidth(s)) / 2, top, s);
}

void Surface::centredBetween(const std::string& s, int left, int right, int top) {
    canvas.textOut(left + (right - left - canvas.textWidth(s)) / 2, top, s);
}

void Surface::title(int line) {
    canvas.setFontSize(layout::titleFontSize(height()));
    centred(line, layout::titleTop(height()));
}

std::pair<int, int> Surface::measure(const std::string& s, int fontSize) {
    // The canvas measures in its current size, so that is switched for the measurement and then
    // put back.
    const int saved = canvas.fontSize();
    canvas.setFontSize(fontSize);
    std::pair<int, int> size{canvas.textWidth(s), canvas.textHeight(s)};
    canvas.setFontSize(saved);
    return size;
}

}  // namespace coilix
