#pragma once

#include <memory>

#include "game/end_of_game.h"
#include "game/game.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "records/achievements.h"
#include "records/highscores.h"
#include "records/statistics.h"
#include "screens/menus.h"
#include "screens/pointer.h"
#include "screens/screen_flags.h"
#include "screens/surface.h"
#include "settings/settings_file.h"
#include "text/text_table.h"

namespace coilix {

// The main window: it owns the program's state, its timers and its event handlers, and routes
// each event to the subsystem whose rules it is.
class TForm2 : private GameShell, private ScreenActions {
  public:
    explicit TForm2(Platform& platform);
    ~TForm2() override;
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    // The window is created: reads the settings and the texts and shows a white surface.
    void FormCreate();
    // The window closes: writes what the program keeps.
    void FormClose();
    void FormKeyDown(int key, ShiftState shift);
    // Any mouse button pressed over the surface, and the pointer moving over it.
    void imgMouseDown(int x, int y) { pointer.imgMouseDown(x, y); }
    void imgMouseMove(int x, int y) { pointer.imgMouseMove(x, y); }

    // A key pressed in the name box, after FormKeyDown has seen it.
    void edtKeyDown(int key) { endOfGame.edtKeyDown(key); }

    void tmeTimer();
    void timergameTimer();
    void timerTimer() { endOfGame.timerTimer(); }
    void timertotalTimer();

    // State, public so that the shell and the tests can look at it.
    SettingsState settingsState;
    TSettings& settings = settingsState.settings;
    TextTable texts;
    ScreenFlags flags;
    Highscores highscores;
    TStatistics statistics;
    Achievements achievements;

    std::unique_ptr<Timer> tme;
    std::unique_ptr<Timer> timer;
    std::unique_ptr<Timer> timertotal;
    std::unique_ptr<Timer> timergame;

    Game game;
    Surface surface;
    MenuScreens menus;
    PointerInput pointer;
    HighscoresScreen highscoresScreen;
    StatisticsScreen statisticsScreen;
    AchievementsScreen achievementsScreen;
    EndOfGame endOfGame;

  private:
    // GameShell
    void showNormalCursor() override;
    void drawPauseTabs() override;
    void hideFeedbackControls() override;

    // ScreenActions
    void newGame() override;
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

    // The saves of the shutdown, in their order.
    void saveOnShutdown();

    Platform& platform_;
};

}  // namespace coilix
