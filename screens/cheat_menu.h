#pragma once

#include <array>
#include <cstdint>

#include "screens/geometry.h"
#include "screens/surface.h"
#include "screens/view.h"
#include "settings/settings_record.h"

namespace coilix {

namespace layout {

// The cheat menu at W x H: every drawing and every hit test reads this.
struct CheatLayout {
    int titleSize = 0, titleTop = 0;
    int textSize = 0, penWidth = 0;
    int labelLeft = 0;
    int markDip = 0;               // how far below a box's top the check mark starts
    std::array<Rect, 10> boxes{};  // the check boxes, row 1 first; each label stands at its top
    int warningTop = 0;
};

CheatLayout cheatLayout(int w, int h);

}  // namespace layout

// The row of the "Full screen" cheat, which switches the window mode as well.
inline constexpr int kFullScreenRow = 9;

// The cheat flag of a row, 1 to 10.
std::uint8_t& cheatFlag(TSettings& settings, int row);

// The hidden cheat menu: ten check boxes, each switching one cheat flag.
class CheatMenu : public View {
  public:
    CheatMenu(Surface& surface, TSettings& settings) : surface_(surface), settings_(settings) {}

    // Paints the menu with its cursor.
    void paint() override;
    // The row whose check box holds the point, strictly inside; 0 for none (the labels too).
    int rowAt(int x, int y) const;
    // Only the check boxes are live: a press switches the cheat of the box it hits, and any press
    // draws the menu anew.
    Lead press(int x, int y, const Situation& situation) override;
    // The hand inside a check box, the menu's own cursor elsewhere.
    bool hover(int x, int y, const Situation& situation) override;

  private:
    void setMenuCursor();

    Surface& surface_;
    TSettings& settings_;
};

}  // namespace coilix
