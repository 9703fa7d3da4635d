#pragma once

#include <string>

#include "app/end_of_game.h"
#include "app/feedback.h"
#include "app/game_session.h"
#include "app/navigator.h"
#include "app/running_clock.h"
#include "app/startup.h"
#include "app/update_offer.h"
#include "app/window_mode.h"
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

// The program's parts, built from a platform and wired to each other: the one place where they
// meet. Each part makes the timers it drives. The window hands the platform's events to them
// (GameWindow); the tests and the tools build a Program and reach the part they need.
class Program {
  public:
    explicit Program(Platform& platform);
    // The parts stop their requests still under way as they go.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The saves of the shutdown, in their order, each on its own. Returns the failures, one per
    // line; empty when everything was written.
    std::string saveOnShutdown();
    // The saves, then whether the program may end. When a file cannot be written the failures
    // are reported together and the program goes on, so the player can make room and try again;
    // the same failures a second time in a row end it all the same.
    bool mayEndAfterSaves();

    Platform& platform;
    // What the program keeps between runs, and the texts of both languages.
    SettingsState settingsState;
    TSettings& settings = settingsState.settings;
    TextTable texts;
    Highscores highscores;
    TStatistics statistics;
    Achievements achievements;
    // The failures the player is told about, each once a run.
    Problems problems;

    // The game, the screens, and the parts that own the program's other rules, made in this
    // order; the controls of the update offer and the feedback screens are made in the order
    // they stand in the window.
    Surface surface;
    GameSession session;
    RunningClock runningClock;
    ScreenSet screens;
    EndOfGame endOfGame;
    WindowMode windowMode;
    StartUp startUp;
    UpdateOffer offer;
    FeedbackScreens feedback;
    Navigator navigator;

  private:
    std::string lastShutdownFailures_;
};

}  // namespace coilix
