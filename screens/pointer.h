#pragma once

#include <cstdint>

#include "game/cells.h"
#include "screens/menus.h"

namespace coilix {

// What the menus start in the rest of the program.
class ScreenActions {
  public:
    virtual ~ScreenActions() = default;
    virtual void newGame() = 0;
    virtual bool savedGameExists() = 0;
    virtual void loadSavedGame() = 0;
    virtual void deleteSavedGame() = 0;
    // The exit confirmation's YES: the saves of the shutdown, then the end of the program.
    virtual void quit() = 0;
    virtual void openStatistics() = 0;
    virtual void openHighscores() = 0;
    virtual void openAchievements() = 0;
    virtual void openHelp() = 0;
    virtual void openSettings() = 0;
    virtual void openAbout() = 0;
    virtual void openBugReport() = 0;
    virtual void openRating() = 0;
    // The red reminder line of a paused game.
    virtual void drawPauseLine() = 0;
    virtual bool nameBoxShown() = 0;
    virtual void hideFeedbackControls() = 0;
};

// Presses and movement over the surface, matched against the regions the screens were drawn
// with. A press runs one fixed sequence of blocks, each guarded by its screen's flag.
class PointerInput {
  public:
    PointerInput(MenuScreens& menus, Surface& surface, ScreenFlags& flags, const GameData& game,
                 ScreenActions& actions)
        : menus_(menus), surface_(surface), flags_(flags), game_(game), actions_(actions) {}

    void imgMouseDown(int x, int y);
    void imgMouseMove(int x, int y);

    // Set by an action that has already handled the press, so that a screen it opens does not
    // take the same press.
    std::uint8_t clickConsumed = 0;

  private:
    bool inMenuRow(int row, int x, int y) const;
    bool menuTabLive() const;
    void returnToMainMenu();

    MenuScreens& menus_;
    Surface& surface_;
    ScreenFlags& flags_;
    const GameData& game_;
    ScreenActions& actions_;
};

}  // namespace coilix
