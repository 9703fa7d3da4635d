/*
 * Draws a menu of ten check boxes and finds the box under a point. Painting and hit testing both
 * compute their boxes with cheatLayout() from the current surface size, so they agree after a
 * resize. Rows run from 1 to 10, with 0 for no box, and cheatFlag() ties a row to its setting.
 */
#include "screens/cheat_menu.h"

#include "core/arith.h"
#include "text/lines.h"

namespace coilix {

layout::CheatLayout layout::cheatLayout(int w, int h) {
    CheatLayout l;
    l.titleSize = roundDiv(h, 30);
    l.titleTop = roundDiv(h, 600);
    l.textSize = roundDiv(h, 40);
    l.penWidth = roundDiv(h, 300);
    l.labelLeft = roundDiv(w, 12);
    l.markDip = roundDiv(h, 60);
    const int bx = roundDiv(w, 60);
    const int s = roundDiv(h, 30);
    for (int k = 1; k <= 10; ++k) {
        // At a height of 600 the boxes are 20 high and start at 60, 100 and so on to 420. The
        // product is 64-bit so that it cannot overflow before the division.
        const int y = roundDiv(std::int64_t{2 * k + 1} * h, 30);
        l.boxes[static_cast<std::size_t>(k - 1)] = Rect{bx, y, bx + s, y + s};
    }
    l.warningTop = roundDiv(std::int64_t{5} * h, 6);
    return l;
}

std::uint8_t& cheatFlag(TSettings& settings, int row) {
    // The order must match the CheatLabels lines and keep fullScreen at kFullScreenRow. Row 0,
    // which rowAt() returns for a miss, would index before the array.
    std::uint8_t* const flags[] = {&settings.morePoints,   &settings.passWalls,
                                   &settings.passSelf,     &settings.noGrowth,
                                   &settings.pauseNoClear, &settings.pauseSpeedChange,
                                   &settings.autopilot1,   &settings.autopilot2,
                                   &settings.fullScreen,   &settings.superWins};
    return *flags[row - 1];
}

void CheatMenu::setMenuCursor() {
    surface_.window.setCursor(isOn(settings_.cursorsOn) ? Cursor::Custom3 : Cursor::Default);
}

void CheatMenu::paint() {
    setMenuCursor();
    surface_.clear();
    Canvas& canvas = surface_.canvas;
    const layout::CheatLayout l = layout::cheatLayout(surface_.width(), surface_.height());
    canvas.setFontSize(l.titleSize);
    surface_.centred(line::CheatMenu, l.titleTop);
    canvas.setFontSize(l.textSize);
    canvas.setPenWidth(l.penWidth);
    for (int k = 1; k <= 10; ++k) {
        const Rect& box = l.boxes[static_cast<std::size_t>(k - 1)];
        canvas.textOut(l.labelLeft, box.top, surface_.text(line::CheatLabels + k - 1));
        canvas.rectangle(box.left, box.top, box.right, box.bottom);
        if (isOn(cheatFlag(settings_, k))) {
            const Point mark[] = {{box.left, box.top + l.markDip},
                                  {box.left + l.markDip, box.bottom - 1},
                                  {box.right, box.top}};
            canvas.polyline(mark);
        }
    }
    canvas.setPenWidth(1);
    surface_.centred(line::CheatWarning, l.warningTop);
}

int CheatMenu::rowAt(int x, int y) const {
    const layout::CheatLayout l = layout::cheatLayout(surface_.width(), surface_.height());
    for (int k = 1; k <= 10; ++k) {
        if (l.boxes[static_cast<std::size_t>(k - 1)].containsStrictly(x, y)) return k;
    }
    return 0;
}

Lead CheatMenu::press(int x, int y, const Situation&) {
    // A miss is passed on as row 0 rather than dropped, as a press there still leads to a redraw.
    return Lead::switchCheat(rowAt(x, y));
}

bool CheatMenu::hover(int x, int y, const Situation&) {
    setMenuCursor();
    return rowAt(x, y) != 0;
}

}  // namespace coilix
