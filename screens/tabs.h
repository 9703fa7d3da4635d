#pragma once

#include "screens/geometry.h"
#include "screens/surface.h"

namespace coilix {

// What screens share at their edges: the MENU tab in the upper-right corner, the SAVE GAME tab of
// the pause screen with its "saved" note, and the red line of a paused game under other screens.
class Tabs {
  public:
    explicit Tabs(Surface& surface) : surface_(surface) {}

    void paintMenuTab();
    // The SAVE GAME tab in the lower-left corner of the pause screen.
    void paintSaveTab();
    // "GAME SUCCESSFULLY SAVED" in the lower-right corner.
    void paintGameSaved();
    // The red reminder line at the bottom of a screen drawn over a paused game.
    void paintReminderLine();

    // The live regions of the tabs, measured in the tab font as they are drawn.
    Rect menuTabRegion();
    Rect saveTabRegion();

  private:
    Surface& surface_;
};

// Where a corner tab stands on a W x H surface for a text of tw x th in the tab font: its box and
// its text's top left.
struct TabPlace {
    Rect (*box)(int w, int h, int tw, int th);
    Point (*textAt)(int w, int h, int tw, int th);
};

// A corner tab: its box with rounded corners and its text line, in the tab font.
void paintTab(Surface& surface, int textLine, const TabPlace& place);

// A tab in the lower-left corner with the given text line, as REPORT A BUG and SAVE GAME are drawn.
void paintLowerLeftTab(Surface& surface, int textLine);

}  // namespace coilix
