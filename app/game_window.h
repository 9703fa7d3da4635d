#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/end_of_game.h"
#include "app/feedback.h"
#include "app/game_session.h"
#include "app/navigator.h"
#include "app/running_clock.h"
#include "app/startup.h"
#include "app/update_offer.h"
#include "app/window_mode.h"
#include "game/game.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "records/achievements.h"
#include "records/highscores.h"
#include "records/statistics.h"
#include "screens/problems.h"
#include "screens/screen_set.h"
#include "screens/surface.h"
#include "settings/settings_file.h"
#include "text/text_table.h"

namespace coilix {

// The main window: it owns the program's state, its timers and its parts, and routes each event
// to the part whose rules it is.
class GameWindow {
  public:
    explicit GameWindow(Platform& platform);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The window is created; then the start-up timer's two ticks (see StartUp).
    void create();
    void startUpTick();
    // The window is asked to close: writes what the program keeps, and returns whether the window
    // may close. When a file cannot be written the failures are reported together and the window
    // stays open, so the player can make room and close again; a second close that fails the same
    // way closes it all the same.
    [[nodiscard]] bool close();
    // The session ends the program (it is logged out or shut down, or its terminal closed): the
    // saves of a close, with nobody there to answer a question. Returns the failures, one per
    // line; empty when everything was written.
    std::string saveForSessionEnd();
    // The session manager asks for the player's data before the session may end: the same saves,
    // and the program goes on.
    std::string saveForSessionManager();
    // Every key, before any control sees it (see Navigator).
    void keyDown(int key, ShiftState shift);
    // Any mouse button pressed over the surface, and the pointer moving over it.
    void press(int x, int y);
    void pointerMoved(int x, int y);

    // The window system gave the window another client area.
    void resize(int width, int height);
    // The controls of the update offer and the first-run agreement.
    void acceptanceTicked();
    void switchTextOrLanguage();
    void decline();
    void proceed();
    // The download of a new version, every 10 ms while it runs: the bar, then the verdict.
    void showDownloadProgress();

    // A key pressed in the name box, after keyDown has seen it.
    void nameBoxKeyDown(int key);

    // The running-time clock of the statistics screen, live only while the screen shows.
    void timeLineTick();

    // The program's timers, each handed to the part it drives.
    struct Timers {
        std::unique_ptr<Timer> timeLine;         // the statistics screen's running-time line
        std::unique_ptr<Timer> startUpPictures;  // the start-up pictures' two ticks
        std::unique_ptr<Timer> download;         // the download's progress bar
    };

  private:
    // The tests and the screenshot tool look at the parts and set up situations through it.
    friend class GameWindowParts;

    Platform& platform_;
    // What the program keeps between runs, and the texts of both languages.
    SettingsState settingsState_;
    TSettings& settings_ = settingsState_.settings;
    TextTable texts_;
    Highscores highscores_;
    TStatistics statistics_;
    Achievements achievements_;
    // The failures the player is told about, each once a run.
    Problems problems_;
    Timers timers_;

    // The game, the screens, and the parts that own the program's other rules.
    Surface surface_;
    GameSession session_;
    Game& game_ = session_.game();
    RunningClock runningClock_;
    ScreenSet screens_;
    EndOfGame endOfGame_;
    WindowMode windowMode_;
    StartUp startUp_;

    // Draws the screen on view anew, after the surface changed its size.
    void repaintScreen();
    // Opens the update offer when the check has found another version and nothing keeps it.
    void offerUpdate();

    // The saves of the shutdown, in their order, each on its own. Returns the failures, one per
    // line; empty when everything was written.
    std::string saveOnShutdown();
    // The saves, then whether the program may end; reports failures.
    bool mayEndAfterSaves();

    // Made in this order, the order of their controls in the window.
    UpdateOffer offer_;
    FeedbackScreens feedback_;
    Navigator navigator_;

    std::string lastShutdownFailures_;
};

// The parts of a window, for the tests and the screenshot tool, which look inside it and set up
// situations; the program reaches a window only through its events.
class GameWindowParts {
  public:
    explicit GameWindowParts(GameWindow& window) : w_(window) {}

    const GameWindow::Timers& timers() const { return w_.timers_; }
    SettingsState& settingsState() { return w_.settingsState_; }
    TSettings& settings() { return w_.settings_; }
    const TextTable& texts() const { return w_.texts_; }
    const ScreenState& screenState() const { return w_.navigator_.state(); }
    Highscores& highscores() { return w_.highscores_; }
    TStatistics& statistics() { return w_.statistics_; }
    Achievements& achievements() { return w_.achievements_; }
    Game& game() { return w_.game_; }
    GameSession& session() { return w_.session_; }
    ScreenSet& screens() { return w_.screens_; }
    Navigator& navigator() { return w_.navigator_; }
    EndOfGame& endOfGame() { return w_.endOfGame_; }
    const StartUp& startUp() const { return w_.startUp_; }
    WindowMode& windowMode() { return w_.windowMode_; }
    UpdateOffer& offer() { return w_.offer_; }

  private:
    GameWindow& w_;
};

inline GameWindowParts partsOf(GameWindow& window) {
    return GameWindowParts(window);
}

}  // namespace coilix
