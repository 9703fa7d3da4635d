#pragma once

#include <functional>
#include <optional>

#include "app/end_of_game.h"
#include "app/feedback.h"
#include "app/game_session.h"
#include "app/running_clock.h"
#include "app/screen_state.h"
#include "app/window_mode.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "records/achievements.h"
#include "records/highscores.h"
#include "screens/achievements_screen.h"
#include "screens/cheat_menu.h"
#include "screens/highscores_screen.h"
#include "screens/info_screens.h"
#include "screens/menus.h"
#include "screens/settings_screen.h"
#include "screens/statistics_screen.h"

namespace coilix {

// The screens and what they lead to.
struct NavigatorContext {
    Platform& platform;
    Surface& surface;
    TSettings& settings;
    GameSession& session;
    MenuScreens& menus;
    SettingsScreen& settingsScreen;
    CheatMenu& cheatMenu;
    InfoScreens& infoScreens;
    HighscoresScreen& highscoresScreen;
    StatisticsScreen& statisticsScreen;
    AchievementsScreen& achievementsScreen;
    FeedbackScreens& feedback;
    // The finished game's result, laid out again when the surface changes.
    EndOfGame& endOfGame;
    Highscores& highscores;
    Achievements& achievements;
    RunningClock& runningClock;
    WindowMode& windowMode;
    // The exit question's YES: the saves of the shutdown, then the end of the program.
    std::function<void()> quit;
};

// Owns what is on view and moves between the screens: it hands each key, press and movement of
// the pointer to the screen on view, carries out where that leads, and draws the screen on view
// anew when the surface changes.
class Navigator {
  public:
    explicit Navigator(NavigatorContext context) : c_(std::move(context)) {}

    const ScreenState& state() const { return state_; }
    bool showing(Screen screen) const { return state_.screen == screen; }

    // Every key, before any control sees it.
    void keyDown(int pressed, ShiftState shift);
    // Any mouse button pressed over the surface, and the pointer moving over it.
    void press(int x, int y);
    void hover(int x, int y);
    // Draws the screen on view anew, after the surface changed its size.
    void repaint();

    // The main menu with nothing else live, as the program starts.
    void startAtMainMenu();
    // The main menu, from a screen that leads back to it.
    void showMainMenu();
    // The highscores, once a finished game has been recorded.
    void showHighscores();
    // The tick found the collision: the end of the game, whose result is on view.
    void gameEnded();
    // Pauses the running game with the pause screen and its tabs, as Space does.
    void pauseGame();
    // A feedback request failed: the exit question over the main menu, or a message box when
    // the player has gone on elsewhere.
    void feedbackNotSent();

  private:
    // Where a press must land for a rule to apply.
    enum class Hit { Anywhere, Row1, Row2, Row3, Row4, Yes, No, ReportTab, RateTab };
    // A further condition of a rule.
    enum class Guard { None, NoGame, NotConsumed };
    struct PressRule {
        Screen screen;
        Hit hit;
        Guard guard;
        void (Navigator::*action)();
    };
    static const PressRule kPressRules[];

    bool gameRunning() const { return c_.session.state() == GameState::Running; }
    bool gamePaused() const { return c_.session.state() == GameState::Paused; }
    // No game, or a paused one with the cheat that allows it.
    bool speedOrCheatsMayChange() const;
    // The red reminder line at the bottom of a screen drawn over a paused game; the pause screen
    // itself has none.
    bool pauseLineDue() const { return gamePaused() && !state_.saveTabLive; }
    void drawPauseLineIfDue();
    void drawPauseLine();
    // The MENU tab of every screen but the main menu, live whenever no game runs.
    bool menuTabLive() const;
    bool ratingShowing() const;

    std::optional<Rect> regionOf(Hit hit);
    bool hits(Hit hit, int x, int y);

    // The keys of a screen other than the game, with no game running.
    void screenKey(int pressed, ShiftState shift);

    // The screens, each drawn and then on view.
    void openStatistics();
    void openHighscores();
    void openAchievements();
    void openHelp();
    void openSettings();
    void openAbout();
    void openCheatMenu();
    void returnToMainMenu();
    void startGame();
    void loadGame();
    void saveGameFromPause();
    // A press and a movement over the help or the about screen, with its link.
    void infoPress(int x, int y);
    void infoHover(int x, int y);
    // A press on the cheat menu: switches the cheat of the check box it hits, then repaints.
    void cheatPress(int x, int y);

    // A box that leaves its menu for another screen, drawn with its MENU tab; the pointer shows
    // the hand where the box was.
    void leaveFor(void (Navigator::*open)());
    // A box of the main menu that opens a submenu.
    void openSubmenu(Screen submenu, void (MenuScreens::*paint)());

    // The actions of the press rules.
    void pressHelp();
    void pressSettings();
    void pressAbout();
    void pressBugReport();
    void pressRating();
    void pressStatistics();
    void pressHighscores();
    void pressAchievements();
    void pressGameMenu();
    void pressResultsMenu();
    void pressProgrammeMenu();
    void pressExit();
    void confirmNewGame();
    void keepSavedGame();
    void chooseNewGame();
    void chooseLoadGame();
    void confirmExit();
    void cancelExit();

    NavigatorContext c_;
    ScreenState state_;
    // Set by an action that has already handled the press, so that a screen it opens does not
    // take the same press.
    bool pressConsumed_ = false;
};

}  // namespace coilix
