#pragma once

#include <cstdint>
#include <optional>

#include "screens/cheat_menu.h"
#include "screens/menus.h"
#include "screens/settings_screen.h"

namespace coilix {

// What the menus start in the rest of the program, and what they ask of it.
class ScreenActions {
  public:
    virtual ~ScreenActions() = default;
    virtual bool gameRunning() = 0;
    virtual bool gamePaused() = 0;
    virtual void newgame() = 0;
    virtual bool savedGameExists() = 0;
    virtual void loadgame() = 0;
    virtual void deleteSavedGame() = 0;
    // The exit confirmation's YES: the saves of the shutdown, then the end of the program.
    virtual void quit() = 0;
    virtual void openStatistics() = 0;
    virtual void openHighscores() = 0;
    virtual void openAchievements() = 0;
    virtual void openHelp() = 0;
    virtual void openSettings() = 0;
    virtual void openAbout() = 0;
    virtual void bugsend() = 0;
    virtual void ratesend() = 0;
    // Whether the feedback screen that shows is the rating screen.
    virtual bool ratingShown() = 0;
    // A press and a movement over the rating screen, for its stars.
    virtual void starPress(int x, int y) = 0;
    virtual void starHover(int x, int y) = 0;
    // The red reminder line of a paused game.
    virtual void drawPauseLine() = 0;
    virtual bool nameBoxShown() = 0;
    virtual void hideFeedbackControls() = 0;
    // No game, or a paused one with the cheat that allows it.
    virtual bool speedMayChange() = 0;
    // The SAVE GAME tab of the pause screen: saves, and says so on the screen.
    virtual void saveGameFromPause() = 0;
    // A press on the cheat menu: switches the cheat of the check box it hits, then repaints.
    virtual void cheatPress(int x, int y) = 0;
    // A press and a movement over the help or the about screen, with its link.
    virtual void infoPress(int x, int y) = 0;
    virtual void infoHover(int x, int y) = 0;
};

// Presses and movement over the surface, matched against the regions the screens were drawn
// with.
class PointerInput {
  public:
    PointerInput(MenuScreens& menus, SettingsScreen& settingsScreen, CheatMenu& cheatMenu,
                 Surface& surface, ScreenFlags& flags, ScreenActions& actions)
        : menus_(menus),
          settingsScreen_(settingsScreen),
          cheatMenu_(cheatMenu),
          surface_(surface),
          flags_(flags),
          actions_(actions) {}

    void imgMouseDown(int x, int y);
    void imgMouseMove(int x, int y);

    // Set by an action that has already handled the press, so that a screen it opens does not
    // take the same press.
    std::uint8_t clickConsumed = 0;

  private:
    // Where a press must land for a rule to apply.
    enum class Hit { Anywhere, Row1, Row2, Row3, Row4, Yes, No, ReportTab, RateTab };
    // A further condition of a rule.
    enum class Guard { None, NoGame, NotConsumed };
    struct PressRule {
        std::uint8_t ScreenFlags::*screen;
        Hit hit;
        Guard guard;
        void (PointerInput::*action)();
    };
    static const PressRule kPressRules[];

    std::optional<Rect> regionOf(Hit hit);
    bool hits(Hit hit, int x, int y);
    bool menuTabLive();
    bool ratingShowing();
    void returnToMainMenu();
    // A box that leaves its menu for another screen: the menu's flag goes, the screen is drawn
    // with its MENU tab, and the pointer shows the hand where the box was.
    void leaveFor(std::uint8_t& menuFlag, void (ScreenActions::*open)());
    // A box of the main menu that opens a submenu with its MENU tab.
    void openSubmenu(void (MenuScreens::*submenu)());

    // The actions of the rules.
    void openHelp();
    void openSettings();
    void openAbout();
    void openBugReport();
    void openRating();
    void openStatistics();
    void openHighscores();
    void openAchievements();
    void leaveMainMenuDialogs();
    void openGameMenu();
    void openResultsMenu();
    void openProgrammeMenu();
    void openExitQuestion();
    void confirmNewGame();
    void keepSavedGame();
    void leaveGameMenu();
    void chooseNewGame();
    void chooseLoadGame();
    void confirmExit();
    void cancelExit();

    MenuScreens& menus_;
    SettingsScreen& settingsScreen_;
    CheatMenu& cheatMenu_;
    Surface& surface_;
    ScreenFlags& flags_;
    ScreenActions& actions_;
};

}  // namespace coilix
