#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "screens/geometry.h"
#include "screens/surface.h"
#include "screens/view.h"
#include "settings/settings_record.h"

namespace coilix {

namespace layout {

// The four speed buttons, in the order of their rows: the upper row moves the speed by 10, the
// lower by 1; the left button of a row slows the game down, the right one speeds it up.
enum SpeedButton { SlowerBy10, FasterBy10, SlowerBy1, FasterBy1 };

struct SwitchRow {
    Rect box;       // the whole switch
    int split = 0;  // where its left half ends
    int labelTop = 0;
};

// The settings screen at W x H: every drawing and every hit test reads this.
struct SettingsLayout {
    int titleSize = 0, titleTop = 0, textSize = 0;
    int labelLeft = 0, labelRight = 0;  // the row labels are centred between these
    int speedLabelTop = 0;
    std::array<Rect, 4> speedButtons{};
    std::array<std::array<Point, 3>, 4> arrows{};  // each closed back to its first point
    std::array<Point, 4> arrowFills{};             // where each arrow is flood-filled
    int speedValueLeft = 0, speedValueRight = 0, speedTextTop = 0;
    int rangeLeft = 0, rangeRight = 0;
    int stepLabelLeft = 0, stepLabelRight = 0, tenStepTop = 0, oneStepTop = 0;
    std::array<SwitchRow, 3> switches{};  // sound, cursors, language
};

SettingsLayout settingsLayout(int w, int h);

}  // namespace layout

// Whether a press on a speed button may change the speed now, and the new delay when it does.
// A button whose limit forbids the change gives nothing.
std::optional<std::int32_t> speedAfter(layout::SpeedButton button, std::int32_t speedDelay);

// The settings screen: the game speed, the sound, the custom cursors and the language.
class SettingsScreen : public View {
  public:
    SettingsScreen(Surface& surface, TSettings& settings)
        : surface_(surface), settings_(settings) {}

    void paint() override;
    // Changes what the press hits; the speed only while it may change. Every press draws the
    // screen anew, with the caption in the language it may have switched to.
    Lead press(int x, int y, const Situation& situation) override;
    // Drawn anew at every movement: over a speed button that a paused game locks, a tip says so.
    PointerDrawing pointerDrawing() const override { return PointerDrawing::OverTheScreen; }
    bool hover(int x, int y, const Situation& situation) override;

  private:
    void speedRow(const layout::SettingsLayout& l);
    void switchRow(const layout::SwitchRow& row, int labelLine, bool leftOn,
                   const std::string& leftLabel, const std::string& rightLabel);

    Surface& surface_;
    TSettings& settings_;
};

}  // namespace coilix
