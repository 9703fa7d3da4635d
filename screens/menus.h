#pragma once

#include <optional>

#include "platform/window.h"
#include "screens/geometry.h"
#include "screens/screen_flags.h"
#include "screens/surface.h"

namespace coilix {

// Text lines of the menus.
namespace line {
inline constexpr int Menu = 11, Game = 12, Results = 13, Programme = 14, Exit = 15;
inline constexpr int NewGame = 16, LoadGame = 17, WantToContinue = 18, LoseSavedGame = 19;
inline constexpr int Yes = 20, No = 21, NoSavedGames = 22;
inline constexpr int Caption = 1, SaveGame = 23, GameSaved = 24;
inline constexpr int Statistics = 25, Highscores = 26, Achievements = 27;
inline constexpr int Help = 78, Settings = 79, About = 80, ExitTitle = 113;
inline constexpr int ReportBug = 134, Rate = 135;
// The messages of a refused installation and of feedback that could not be sent.
inline constexpr int NotInstalled = 140, ProgramUnchanged = 141, NotSent = 142;
}  // namespace line

// The menu tree: the main menu, the GAME, RESULTS and PROGRAMME submenus, the two
// confirmations, the no-saved-game message, and the corner tabs.
class MenuScreens {
  public:
    MenuScreens(Surface& surface, const TSettings& settings, ScreenFlags& flags)
        : surface_(surface), settings_(settings), flags_(flags) {}

    void openmenu();
    void game();
    void result();
    void programme();
    void confirm();
    void exit();
    void back();
    void reportbutton();
    void ratebutton();
    void noSavedGames();
    // The SAVE GAME tab in the lower-left corner of the pause screen.
    void savegamebutton();
    // "GAME SUCCESSFULLY SAVED" in the lower-right corner.
    void gameSaved();
    // A screen that is still to come: cleared, with the MENU tab.
    void emptyScreen();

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
    ScreenFlags& flags_;
};

}  // namespace coilix
