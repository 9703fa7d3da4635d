#pragma once

#include <functional>

#include "app/end_of_game.h"
#include "app/feedback.h"
#include "app/game_session.h"
#include "app/running_clock.h"
#include "app/screen_state.h"
#include "app/window_mode.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "records/achievements.h"
#include "records/statistics.h"
#include "screens/screen_set.h"

namespace coilix {

// The screens and what the navigator carries out for them.
struct NavigatorContext {
    Platform& platform;
    Surface& surface;
    TSettings& settings;
    ScreenSet& screens;
    // The running game's field.
    GameSession& session;
    // The bug report and the rating.
    FeedbackScreens& feedback;
    // A finished game's result.
    EndOfGame& endOfGame;
    Achievements& achievements;
    TStatistics& statistics;
    RunningClock& runningClock;
    WindowMode& windowMode;
    // The exit question's YES: the saves of the shutdown, then the end of the program.
    std::function<void()> quit;
};

// Keeps what is on view and moves between the screens: it hands each key, press and movement of
// the pointer to the screen on view, carries out where that leads, and draws what screens share
// (the MENU and SAVE GAME tabs, the red line of a paused game).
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

    // Puts `screen` on view and draws it with the tabs it wears, as the key or the box that leads
    // there does.
    void show(Screen screen);

    // The main menu with nothing else live, as the program starts.
    void startAtMainMenu();
    // The main menu, from a screen that leads back to it.
    void showMainMenu();
    // The highscores, once a finished game has been recorded.
    void showHighscores();
    // The tick found the collision: the end of the game, whose result is on view.
    void gameEnded();
    // The name box took its name: the result closes, as a key closes a screen.
    void nameConfirmed();
    // Pauses the running game with the pause screen and its tabs, as Space does.
    void pauseGame();
    // A click on the feedback screen's Send.
    void sendFeedback() { carry(c_.feedback.sendText()); }
    // A feedback request failed: the exit question over the main menu, or a message box when
    // the player has gone on elsewhere.
    void feedbackNotSent();
    // The agreement or the update offer covers the surface, or neither does any more.
    void cover(Cover cover) { state_.cover = cover; }

  private:
    bool gameRunning() const { return c_.session.state() == GameState::Running; }
    bool gamePaused() const { return c_.session.state() == GameState::Paused; }
    Situation situation() const;
    // The screen that shows `screen`; the screen a key closed has nothing of its own.
    View* view(Screen screen);
    View* onView() { return view(state_.screen); }

    // The MENU tab of every screen that wears it, and of the screen a key closed; live whenever
    // no game runs.
    bool menuTabLive();
    // The red reminder line at the bottom of a screen drawn over a paused game; the pause screen
    // itself has none.
    bool pauseLineDue() const { return gamePaused() && !state_.saveTabLive; }
    void drawPauseLineIfDue();

    // The keys every screen shares, once the screen on view has not taken the key.
    void sharedKey(int pressed, ShiftState shift);
    // The screen a key opens while no game runs, if any.
    static std::optional<Screen> screenOfKey(int pressed);

    void carry(const Lead& lead);
    // A movement over the screen on view, drawn anew first where it follows the pointer; returns
    // whether the pointer is over something live.
    bool hoverOver(View& shown, int x, int y);
    // Draws the screen on view with the tabs it wears.
    void draw();
    void returnToMainMenu();
    void startGame();
    // B, or the GAME menu's NEW GAME box (which leaves the pointer's hand): a new game, or the
    // question over a saved one.
    void newGame(bool fromBox);
    void loadGame();
    void saveGameFromPause();
    void switchCheat(int row);
    void openLink(const Lead& lead);
    // A screen that is not drawn anew at another size: the main menu takes its place, or the
    // pause screen that the key left live.
    void repaintClosed();

    NavigatorContext c_;
    ScreenState state_;
};

}  // namespace coilix
