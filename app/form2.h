#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/end_of_game.h"
#include "app/feedback.h"
#include "app/update_offer.h"
#include "game/game.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "records/achievements.h"
#include "records/highscores.h"
#include "records/statistics.h"
#include "screens/cheat_menu.h"
#include "screens/info_screens.h"
#include "screens/menus.h"
#include "screens/pointer.h"
#include "screens/problems.h"
#include "screens/screen_flags.h"
#include "screens/surface.h"
#include "settings/settings_file.h"
#include "text/text_table.h"

namespace coilix {

// What happens to the window after its close handler: it closes, or it stays open.
enum class CloseAction { Free, None };

// The main window: it owns the program's state, its timers and its event handlers, and routes
// each event to the subsystem whose rules it is.
class TForm2 : private GameShell, private ScreenActions {
  public:
    explicit TForm2(Platform& platform);
    ~TForm2() override;
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    // The window is created: the borderless start-up window with the maker's logo, and the
    // start-up timer.
    void FormCreate();
    // The start-up timer, in two ticks: the title picture; then the data files, the texts and the
    // main menu, or on a first run the user agreement. A file that cannot be read is reported
    // once, by name, and its defaults apply.
    void timer1Timer();
    // The window is asked to close: writes what the program keeps. When a file cannot be written
    // the failures are reported together and the window stays open, so the player can make room
    // and close again; a second close that fails the same way closes it all the same.
    void FormClose(CloseAction& action);
    void FormKeyDown(int key, ShiftState shift);
    // Any mouse button pressed over the surface, and the pointer moving over it.
    // Both are ignored while the start-up pictures show.
    void imgMouseDown(int x, int y);
    void imgMouseMove(int x, int y);

    // The window system gave the window another client area.
    void FormResize(int width, int height);
    // The controls of the update offer and the first-run agreement.
    void checkClick();
    void btnchangeClick();
    void btndisagClick();
    void btnagClick();
    // The download of a new version, every 10 ms while it runs: the bar, then the verdict.
    void timerloadTimer();

    // A key pressed in the name box, after FormKeyDown has seen it.
    void edtKeyDown(int key) {
        endOfGame.edtKeyDown(key);
        offerUpdate();
    }

    void tmeTimer();
    void timergameTimer();
    void timerTimer() {
        endOfGame.timerTimer();
        offerUpdate();  // one that waited for the game's end
    }
    // The running-time clock of the statistics screen, live only while the screen shows.
    void timertotalTimer();

    // Puts the window into the normal (0) or the full-screen (1) shape and sizes the surface for
    // it; the caller repaints.
    void applyWindowMode(int mode);
    // Writes the game to Game.bin and its settings to Settings.bin.
    void savegame();
    // Continues the game in Game.bin; an unusable file is reported and the main menu shows.
    void loadgame();
    // Whether this is the first run: none of the five data files exists.
    bool firstRun() const;

    // State, public so that the shell and the tests can look at it.
    SettingsState settingsState;
    TSettings& settings = settingsState.settings;
    TextTable texts;
    ScreenFlags flags;
    Highscores highscores;
    TStatistics statistics;
    Achievements achievements;
    Problems problems;

    std::unique_ptr<Timer> tme;
    std::unique_ptr<Timer> timer;
    std::unique_ptr<Timer> timertotal;
    std::unique_ptr<Timer> timergame;
    std::unique_ptr<Timer> timer1;
    std::unique_ptr<Timer> timerload;
    // When start-up finished, in UTC.
    SystemTime startTime;

    Game game;
    Surface surface;
    MenuScreens menus;
    SettingsScreen settingsScreen;
    CheatMenu cheatMenu;
    InfoScreens infoScreens;
    PointerInput pointer;
    HighscoresScreen highscoresScreen;
    StatisticsScreen statisticsScreen;
    AchievementsScreen achievementsScreen;
    EndOfGame endOfGame;

    // The bug report and the rating, and their text box's press and Send button.
    void bugsend();
    void ratesend();
    void Memo1Click();
    void btnsendClick();

    // The update offer with the first-run agreement, and the feedback screens.
    UpdateOffer& offer();
    FeedbackScreens& feedback();

  private:
    bool ratingShown() override;
    void starPress(int x, int y) override;
    void starHover(int x, int y) override;

    // GameShell
    void showNormalCursor() override;
    void drawPauseTabs() override;
    void hideFeedbackControls() override;

    // ScreenActions
    bool gameRunning() override;
    bool gamePaused() override;
    void newgame() override;
    bool savedGameExists() override;
    void loadSavedGame() override;
    void deleteSavedGame() override;
    void quit() override;
    void openStatistics() override;
    void openHighscores() override;
    void openAchievements() override;
    void openHelp() override;
    void openSettings() override;
    void openAbout() override;
    void openBugReport() override;
    void openRating() override;
    void drawPauseLine() override;
    bool nameBoxShown() override;
    bool speedMayChange() override;
    void saveGameFromPause() override;
    void cheatPress(int x, int y) override;
    void infoPress(int x, int y) override;
    void infoHover(int x, int y) override;

    // The second start-up tick.
    void finishStartUp();
    // Draws the current screen anew, after the surface changed its size.
    void repaintScreen();
    // Opens the update offer when the check has found another version and nothing keeps it.
    void offerUpdate();
    // The hidden cheat menu, over the settings screen; its first opening earns "Cheater".
    void chitmenu();
    // The keys of a screen other than the game, with no game running.
    void screenKey(int pressed, ShiftState shift);

    // The saves of the shutdown, in their order, each on its own. Returns the failures, one per
    // line; empty when everything was written.
    std::string saveOnShutdown();
    // The saves, then whether the program may end; reports failures.
    bool mayEndAfterSaves();

    // Made in this order, the order of their controls in the window.
    UpdateOffer offer_;
    FeedbackScreens feedback_;

    std::string lastShutdownFailures_;
    int windowMode_ = 0;
    bool startedUp_ = false;  // the data files have been read

    // The program's running time in whole seconds, counted from a steady clock whenever it is
    // needed (shown, judged or saved) instead of by a timer waking every second, so that an idle
    // program does not wake at all.
    void countRunningTime();
    void stopRunningTime();
    void resumeRunningTime();
    std::int64_t runningCountedUntil_ = 0;  // steady milliseconds counted so far
    bool runningTimeStopped_ = false;

    Platform& platform_;
};

}  // namespace coilix
