/*
 * Draws the settings screen and turns presses on it into new settings. The layout function derives
 * the boxes, arrows and text positions from the surface's size, and painting, pressing and
 * hovering each ask it again, so what is drawn and what can be hit agree after a resize. A press
 * and a hover both put their speed question to speedAfter, which alone knows the limits of the
 * delay. The drawing steps share the canvas's pen, brush and font colour, so each step that
 * changes them puts back what the next one relies on.
 */
#include "screens/settings_screen.h"

#include <string>

#include "core/arith.h"
#include "text/lines.h"

namespace coilix {

namespace layout {

// At 600 x 600 the upper speed buttons span x 100 to 140 and 200 to 240 at y 100 to 140, the lower
// ones the same columns at y 160 to 200. The value is centred in the gap between them, from 140 to
// 200.
SettingsLayout settingsLayout(int w, int h) {
    // Gives the fraction n/d of the width, and rh that of the height. The 64-bit parameters keep
    // the product from overflowing before it is divided.
    auto rw = [w](std::int64_t n, std::int64_t d) { return roundDiv(n * w, d); };
    auto rh = [h](std::int64_t n, std::int64_t d) { return roundDiv(n * h, d); };
    SettingsLayout l;
    l.titleSize = rh(1, 30);
    l.titleTop = rh(1, 60);
    l.textSize = rh(17, 600);
    l.labelLeft = rw(1, 600);
    l.labelRight = rw(1, 6);
    // Plain integer division cuts the fraction off here: a height of 630 gives 141 from 141.75.
    l.speedLabelTop = 9 * h / 40;

    const int slowerLeft = rw(1, 6), slowerRight = rw(7, 30);
    const int fasterLeft = rw(1, 3), fasterRight = rw(2, 5);
    const int upperTop = rh(1, 6), upperBottom = rh(7, 30);
    const int lowerTop = rh(4, 15), lowerBottom = rh(1, 3);
    l.speedButtons[SlowerBy10] = {slowerLeft, upperTop, slowerRight, upperBottom};
    l.speedButtons[FasterBy10] = {fasterLeft, upperTop, fasterRight, upperBottom};
    l.speedButtons[SlowerBy1] = {slowerLeft, lowerTop, slowerRight, lowerBottom};
    l.speedButtons[FasterBy1] = {fasterLeft, lowerTop, fasterRight, lowerBottom};

    // The base is the upright side of an arrow and the tip its point, so the right-hand arrows
    // point right and the left-hand ones left. At a width of 600 the right arrow runs from 205 to
    // 235 and the left one from 135 back to 105.
    const int rightBase = rw(41, 120), rightTip = rw(47, 120);
    const int leftBase = rw(9, 40), leftTip = rw(7, 40);
    const int upper[3] = {rh(7, 40), rh(1, 5), rh(9, 40)};
    const int lower[3] = {rh(11, 40), rh(3, 10), rh(13, 40)};
    l.arrows[SlowerBy10] = {{{leftBase, upper[0]}, {leftTip, upper[1]}, {leftBase, upper[2]}}};
    l.arrows[FasterBy10] = {{{rightBase, upper[0]}, {rightTip, upper[1]}, {rightBase, upper[2]}}};
    l.arrows[SlowerBy1] = {{{leftBase, lower[0]}, {leftTip, lower[1]}, {leftBase, lower[2]}}};
    l.arrows[FasterBy1] = {{{rightBase, lower[0]}, {rightTip, lower[1]}, {rightBase, lower[2]}}};
    // Each fill point must lie inside its arrow's outline. At 600 x 600 the one for FasterBy10 is
    // (225, 120), on the arrow's middle line between base 205 and tip 235.
    l.arrowFills[FasterBy10] = {rw(3, 8), rh(1, 5)};
    l.arrowFills[SlowerBy10] = {rw(1, 5), rh(1, 5)};
    l.arrowFills[FasterBy1] = {rw(3, 8), rh(3, 10)};
    l.arrowFills[SlowerBy1] = {rw(1, 5), rh(3, 10)};

    l.speedValueLeft = rw(7, 30);
    l.speedValueRight = rw(1, 3);
    l.speedTextTop = rh(9, 40);
    l.rangeLeft = rw(1, 2);
    // Twice the rounded half, so for an odd width this is not exactly w.
    l.rangeRight = rw(1, 2) + rw(1, 2);
    l.stepLabelLeft = rw(2, 5);
    l.stepLabelRight = rw(1, 2);
    l.tenStepTop = rh(7, 40);
    l.oneStepTop = rh(11, 40);

    // At 600 x 600 the switches run from x 100 to 240 and are split in the middle at 170; they
    // start at y 300, 380 and 460, each 40 high.
    const int left = rw(1, 6), right = rw(2, 5), split = rw(17, 60);
    l.switches[0] = {{left, rh(1, 2), right, rh(17, 30)}, split, rh(61, 120)};
    l.switches[1] = {{left, rh(19, 30), right, rh(7, 10)}, split, rh(77, 120)};
    l.switches[2] = {{left, rh(23, 30), right, rh(5, 6)}, split, rh(31, 40)};
    return l;
}

}  // namespace layout

// The delay runs against the speed: slowing down adds to it, speeding up takes from it, and one
// unit of speed is 10 of delay. A delay that is a multiple of 10 from 0 to 1000 stays one after
// any button.
std::optional<std::int32_t> speedAfter(layout::SpeedButton button, std::int32_t delay) {
    switch (button) {
        case layout::SlowerBy10:
            // A step of 100 needs its full room and is not shortened: 900 becomes 1000, while 910
            // is refused here and can still go up by 10 with SlowerBy1.
            if (delay <= 900) return delay + 100;
            break;
        case layout::FasterBy10:
            if (delay >= 100) return delay - 100;
            break;
        case layout::SlowerBy1:
            if (delay < 1000) return delay + 10;
            break;
        case layout::FasterBy1:
            if (delay > 0) return delay - 10;
            break;
    }
    return std::nullopt;
}

void SettingsScreen::paint() {
    Canvas& canvas = surface_.canvas;
    const layout::SettingsLayout l = layout::settingsLayout(surface_.width(), surface_.height());
    surface_.setNormalCursor();
    canvas.setFontSize(l.titleSize);
    surface_.clear();
    surface_.centred(line::Settings, l.titleTop);

    canvas.setFontSize(l.textSize);
    surface_.centredBetween(surface_.text(line::Speed), l.labelLeft, l.labelRight, l.speedLabelTop);
    // The thicker pen serves the speed buttons and the switches, and is set back to 1 after the
    // last switch.
    canvas.setPenWidth(2);
    speedRow(l);

    const TSettings& s = settings_;
    switchRow(l.switches[0], line::Sound, isOn(s.soundOn), surface_.text(line::On),
              surface_.text(line::Off));
    switchRow(l.switches[1], line::Cursors, isOn(s.cursorsOn), surface_.text(line::On),
              surface_.text(line::Off));
    switchRow(l.switches[2], line::Language, s.language != Language::Russian, "EN", "RU");
    canvas.setPenWidth(1);
}

void SettingsScreen::speedRow(const layout::SettingsLayout& l) {
    Canvas& canvas = surface_.canvas;
    for (int b = 0; b < 4; ++b) {
        const Rect& box = l.speedButtons[static_cast<std::size_t>(b)];
        canvas.rectangle(box.left, box.top, box.right, box.bottom);
        const auto& arrow = l.arrows[static_cast<std::size_t>(b)];
        // The first point is repeated to close the triangle, since an open outline would let the
        // flood fill run out of it.
        const Point outline[4] = {arrow[0], arrow[1], arrow[2], arrow[0]};
        canvas.polyline(outline);
    }
    surface_.centredBetween(std::to_string(speedOf(settings_)), l.speedValueLeft, l.speedValueRight,
                            l.speedTextTop);
    surface_.centredBetween(surface_.text(line::SpeedRange), l.rangeLeft, l.rangeRight,
                            l.speedTextTop);
    surface_.centredBetween("-10+", l.stepLabelLeft, l.stepLabelRight, l.tenStepTop);
    surface_.centredBetween("-1+", l.stepLabelLeft, l.stepLabelRight, l.oneStepTop);
    // The fills wait until the four outlines are drawn. White goes back afterwards because the
    // switch boxes drawn next are filled with the current brush.
    canvas.setBrushColor(kBlack);
    for (layout::SpeedButton b :
         {layout::FasterBy10, layout::SlowerBy10, layout::FasterBy1, layout::SlowerBy1}) {
        const Point& at = l.arrowFills[b];
        canvas.floodFill(at.x, at.y, kBlack);
    }
    canvas.setBrushColor(kWhite);
}

void SettingsScreen::switchRow(const layout::SwitchRow& row, int labelLine, bool leftOn,
                               const std::string& leftLabel, const std::string& rightLabel) {
    Canvas& canvas = surface_.canvas;
    const layout::SettingsLayout l = layout::settingsLayout(surface_.width(), surface_.height());
    surface_.centredBetween(surface_.text(labelLine), l.labelLeft, l.labelRight, row.labelTop);
    const Rect& box = row.box;
    // The whole box is drawn first in the white brush left by the step before, then the half that
    // is on is covered in black.
    canvas.rectangle(box.left, box.top, box.right, box.bottom);
    canvas.setBrushColor(kBlack);
    if (leftOn) {
        canvas.rectangle(box.left, box.top, row.split, box.bottom);
    } else {
        canvas.rectangle(row.split, box.top, box.right, box.bottom);
    }
    // White labels on a clear brush: only the one on the black half shows.
    canvas.setBrushClear();
    canvas.setFontColor(kWhite);
    surface_.centredBetween(leftLabel, box.left, row.split, row.labelTop);
    surface_.centredBetween(rightLabel, row.split, box.right, row.labelTop);
    canvas.setFontColor(kBlack);
    canvas.setBrushColor(kWhite);
}

Lead SettingsScreen::press(int x, int y, const Situation& situation) {
    const layout::SettingsLayout l = layout::settingsLayout(surface_.width(), surface_.height());
    TSettings& s = settings_;
    // With the speed locked, presses on its buttons are passed over, but the three switches below
    // still work.
    if (situation.speedOrCheatsMayChange) {
        for (int b = 0; b < 4; ++b) {
            if (!l.speedButtons[static_cast<std::size_t>(b)].containsStrictly(x, y)) continue;
            // At a limit, such as SlowerBy1 with a delay of 1000, there is no next value, and both
            // the delay and the cursor stay as they are.
            if (auto next = speedAfter(static_cast<layout::SpeedButton>(b), s.speedDelay)) {
                s.speedDelay = *next;
                surface_.setHoverCursor();
            }
        }
    }
    // The switches turn a flag that is on in any form off, and an off one on.
    if (l.switches[0].box.containsStrictly(x, y)) {
        s.soundOn = isOn(s.soundOn) ? 0 : 1;
        surface_.setHoverCursor();
    }
    if (l.switches[1].box.containsStrictly(x, y)) {
        s.cursorsOn = isOn(s.cursorsOn) ? 0 : 1;
        surface_.setHoverCursor();
    }
    if (l.switches[2].box.containsStrictly(x, y)) {
        s.language = s.language == Language::English ? Language::Russian : Language::English;
        surface_.setHoverCursor();
    }
    // The answer is the same for a press that hit nothing, so it does not tell whether a value
    // changed.
    return Lead::of(Lead::Kind::SettingsChanged);
}

bool SettingsScreen::hover(int x, int y, const Situation& situation) {
    Canvas& canvas = surface_.canvas;
    const layout::SettingsLayout l = layout::settingsLayout(surface_.width(), surface_.height());
    bool hand = false;
    for (int b = 0; b < 4; ++b) {
        if (!l.speedButtons[static_cast<std::size_t>(b)].containsStrictly(x, y)) continue;
        // The limit is tested before the lock, so a button that could not move the speed anyway
        // gets neither the hand nor the tip.
        if (!speedAfter(static_cast<layout::SpeedButton>(b), settings_.speedDelay)) continue;
        if (situation.speedOrCheatsMayChange) {
            hand = true;
        } else {
            const std::string& tip = surface_.text(line::UnavailableWhilePlaying);
            canvas.setFontColor(kWhite);
            canvas.setBrushColor(kBlack);
            // The tip stands on the pointer: its left edge is at x and its bottom at y. It is
            // drawn straight onto the screen, so only a repaint removes it.
            canvas.textOut(x, y - canvas.textHeight(tip), tip);
            canvas.setFontColor(kBlack);
            canvas.setBrushColor(kWhite);
        }
    }
    for (const layout::SwitchRow& row : l.switches) {
        if (row.box.containsStrictly(x, y)) hand = true;
    }
    return hand;
}

}  // namespace coilix
