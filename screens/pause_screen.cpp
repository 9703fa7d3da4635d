#include "screens/pause_screen.h"

#include "core/arith.h"
#include "game/cells.h"
#include "text/lines.h"

namespace coilix {

void PauseScreen::paint() {
    Canvas& canvas = surface_.canvas;
    const int W = canvas.width();
    const int H = canvas.height();
    if (!isOn(settings_.pauseNoClear)) {
        canvas.rectangle(0, 0, kCellSize * (W / kCellSize), kCellSize * (H / kCellSize));
    } else {
        canvas.setBrushClear();
    }
    canvas.setFontSize(roundDiv(7 * H, 60));
    const std::string& title = surface_.text(line::PauseTitle);
    canvas.textOut((W - canvas.textWidth(title)) / 2, (H - canvas.textHeight(title)) / 2, title);
    canvas.setFontSize(roundDiv(H, 30));
    const std::string& hint = surface_.text(line::PauseHint);
    canvas.textOut((W - canvas.textWidth(hint)) / 2, roundDiv(5 * H, 6), hint);
    canvas.setFontSize(roundDiv(7 * H, 60));
}

}  // namespace coilix
