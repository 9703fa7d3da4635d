/*
 * Draws the title in the middle of the surface and the hint below it, over a rectangle of whole
 * cells or straight onto what is already there.
 */
#include "screens/pause_screen.h"

#include "core/arith.h"
#include "game/cells.h"
#include "text/lines.h"

namespace coilix {

void PauseScreen::paint() {
    Canvas& canvas = surface_.canvas;
    const int w = canvas.width();
    const int h = canvas.height();
    if (!isOn(settings_.pauseNoClear)) {
        canvas.rectangle(0, 0, kCellSize * (w / kCellSize), kCellSize * (h / kCellSize));
    } else {
        canvas.setBrushClear();
    }
    canvas.setFontSize(roundDiv(7 * h, 60));
    const std::string& title = surface_.text(line::PauseTitle);
    canvas.textOut((w - canvas.textWidth(title)) / 2, (h - canvas.textHeight(title)) / 2, title);
    canvas.setFontSize(roundDiv(h, 30));
    const std::string& hint = surface_.text(line::PauseHint);
    canvas.textOut((w - canvas.textWidth(hint)) / 2, roundDiv(5 * h, 6), hint);
    // The canvas keeps its font size after the paint, so it is left at the title's, not the
    // hint's.
    canvas.setFontSize(roundDiv(7 * h, 60));
}

}  // namespace coilix
