#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/game_session.h"
#include "app/running_clock.h"
#include "app/window_mode.h"
#include "platform/files.h"
#include "platform/online.h"
#include "records/achievements.h"
#include "records/highscores.h"
#include "records/statistics.h"
#include "screens/problems.h"
#include "settings/settings_file.h"
#include "text/text_table.h"

namespace coilix {

// Whether this is the first run: none of the five data files exists.
bool firstRun(const Files& files);

// Everything start-up touches.
struct StartUpContext {
    Window& window;
    Canvas& canvas;
    Resources& resources;
    const Files& files;
    Random& random;
    const Clock& clock;
    Online& online;
    SettingsState& settingsState;
    TextTable& texts;
    GameSession& session;
    Achievements& achievements;
    TStatistics& statistics;
    Problems& problems;
    // Makes the timer of the start-up pictures' two ticks.
    TimerFactory& timers;
    WindowMode& windowMode;
    RunningClock& runningClock;
    // The main menu with nothing else live, where the pictures end.
    std::function<void()> showMainMenu;
    // Starts the update check's thread, on the first tick when there is an update site.
    std::function<void()> startUpdateCheck;
    // Shows the first-run agreement in the file's language.
    std::function<void(const std::string& file)> showAgreement;
    // Puts the texts of the language into the update offer's controls.
    std::function<void(Language language)> setOfferCaptions;
    // The kept state has been read: the update check may have it.
    std::function<void()> finished;
};

// Start-up: the maker's logo, the title picture, then reading the kept state and the texts, and
// the main menu, or on a first run the user agreement.
class StartUp {
  public:
    explicit StartUp(StartUpContext context);

    // The window is created: the borderless start-up window with the maker's logo, and the
    // start-up timer.
    void create();
    // The start-up timer, in two ticks: the title picture; then the data files, the texts and the
    // main menu, or on a first run the user agreement. A file that cannot be read is reported
    // once, by name, and its defaults apply.
    void tick();

    // The start-up pictures' timer, for whoever drives the program without a window.
    Timer& picturesTimer() { return *picturesTimer_; }

    // The data files have been read.
    bool done() const { return phase_ == Phase::Done; }
    // When start-up finished, in UTC.
    const SystemTime& startTime() const { return startTime_; }

  private:
    enum class Phase { Window, Logo, Title, Done };

    // The second tick.
    void finish();

    StartUpContext c_;
    std::unique_ptr<Timer> picturesTimer_;
    Phase phase_ = Phase::Window;
    SystemTime startTime_;
};

}  // namespace coilix
