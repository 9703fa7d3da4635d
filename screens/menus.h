#pragma once

#include <optional>

#include "platform/window.h"
#include "screens/geometry.h"
#include "screens/surface.h"
#include "text/lines.h"

namespace coilix {

// The menu tree: the main menu, the GAME, RESULTS and PROGRAMME submenus, the two
// confirmations, the no-saved-game message, and the corner tabs.
class MenuScreens {
  public:
    MenuScreens(Surface& surface, const TSettings& settings)
        : surface_(surface), settings_(settings) {}

    void paintMainMenu();
    void paintGameMenu();
    void paintResultsMenu();
    void paintProgrammeMenu();
    void paintNewGameQuestion();
    void paintExitQuestion();
    void paintMenuTab();
    void paintReportTab();
    void paintRateTab();
    void paintNoSavedGames();
    // The SAVE GAME tab in the lower-left corner of the pause screen.
    void paintSaveTab();
    // "GAME SUCCESSFULLY SAVED" in the lower-right corner.
    void paintGameSaved();
    // A screen that is still to come: cleared, with the MENU tab.
    void paintEmptyScreen();

    void setNormalCursor() { surface_.setNormalCursor(); }
    void setHoverCursor() { surface_.setHoverCursor(); }

    // The live regions of the tabs, measured in the tab font as they are drawn.
    Rect menuTabRegion();
    Rect reportTabRegion();
    Rect saveTabRegion();
    // None while the RATE tab is not drawn (a rating has been sent).
    std::optional<Rect> rateTabRegion();

  private:
    void menuBoxes(std::initializer_list<int> rows);
    void yesNoBoxes();
    void yesNoTexts();
    void lowerLeftTab(int textLine);

    Surface& surface_;
    const TSettings& settings_;
};

}  // namespace coilix
