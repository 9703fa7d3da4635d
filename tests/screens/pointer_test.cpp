// The press dispatch on its own: which action and which screen each region of each screen leads
// to, with the rest of the program replaced by a recording of what the menus ask of it.

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "screens/pointer.h"

namespace coilix {
namespace {

class RecordedActions final : public ScreenActions {
  public:
    bool gameRunning() override { return running; }
    bool gamePaused() override { return paused; }
    void newgame() override { calls.push_back("newgame"); }
    bool savedGameExists() override { return savedGame; }
    void loadgame() override { calls.push_back("loadgame"); }
    void deleteSavedGame() override { calls.push_back("deleteSavedGame"); }
    void quit() override { calls.push_back("quit"); }
    void openStatistics() override { calls.push_back("openStatistics"); }
    void openHighscores() override { calls.push_back("openHighscores"); }
    void openAchievements() override { calls.push_back("openAchievements"); }
    void openHelp() override { calls.push_back("openHelp"); }
    void openSettings() override { calls.push_back("openSettings"); }
    void openAbout() override { calls.push_back("openAbout"); }
    void bugsend() override { calls.push_back("bugsend"); }
    void ratesend() override { calls.push_back("ratesend"); }
    bool ratingShown() override { return false; }
    void starPress(int, int) override { calls.push_back("starPress"); }
    void starHover(int, int) override { calls.push_back("starHover"); }
    void drawPauseLine() override { calls.push_back("drawPauseLine"); }
    bool nameBoxShown() override { return false; }
    void hideFeedbackControls() override { calls.push_back("hideFeedbackControls"); }
    bool speedMayChange() override { return !running && !paused; }
    void saveGameFromPause() override { calls.push_back("saveGameFromPause"); }
    void cheatPress(int, int) override { calls.push_back("cheatPress"); }
    void infoPress(int, int) override { calls.push_back("infoPress"); }
    void infoHover(int, int) override { calls.push_back("infoHover"); }

    bool running = false;
    bool paused = false;
    bool savedGame = false;
    std::vector<std::string> calls;
};

class PointerTest : public ::testing::Test {
  protected:
    PointerTest() { texts.load(resources.text("Title")); }

    fake::FakeCanvas canvas{600, 600};
    fake::FakeWindow window;
    fake::FakeResources resources;
    TextTable texts;
    TSettings settings = defaultSettings();
    ScreenFlags flags;
    Surface surface{canvas, window, texts, settings};
    MenuScreens menus{surface, settings, flags};
    SettingsScreen settingsScreen{surface, settings, flags};
    CheatMenu cheatMenu{surface, settings, flags};
    RecordedActions actions;
    PointerInput pointer{menus, settingsScreen, cheatMenu, surface, flags, actions};
};

using Calls = std::vector<std::string>;
using Flag = std::uint8_t ScreenFlags::*;

// Guards every box of every menu at 600 x 600: a press just inside leads to its action and its
// screen. The points are the worked layout: menu rows x 100..500 at y 120..220, 240..340,
// 360..460, 480..580; YES x 100..250 and NO x 350..500 at y 300..360; the MENU tab in the
// top-right corner, REPORT A BUG bottom-left, RATE bottom-right.
TEST_F(PointerTest, EachBoxLeadsToItsScreen) {
    struct Case {
        const char* what;
        Flag screen;
        bool savedGame;
        int x, y;
        Calls calls;
        Flag opens;  // the flag set afterwards; nullptr when the press leaves the flags alone
    };
    const Case cases[] = {
        {"GAME", &ScreenFlags::menuOpen, false, 101, 121, {}, &ScreenFlags::gameMenuOpen},
        {"RESULTS", &ScreenFlags::menuOpen, false, 499, 339, {}, &ScreenFlags::resultsMenuOpen},
        {"PROGRAMME", &ScreenFlags::menuOpen, false, 300, 361, {}, &ScreenFlags::programmeMenuOpen},
        {"EXIT", &ScreenFlags::menuOpen, false, 300, 579, {}, &ScreenFlags::exitOpen},
        {"main menu between boxes",
         &ScreenFlags::menuOpen,
         false,
         300,
         230,
         {},
         &ScreenFlags::menuOpen},
        {"STATISTICS",
         &ScreenFlags::resultsMenuOpen,
         false,
         300,
         170,
         {"openStatistics"},
         &ScreenFlags::statsOpen},
        {"HIGHSCORES", &ScreenFlags::resultsMenuOpen, false, 300, 290, {"openHighscores"}, nullptr},
        {"ACHIEVEMENTS",
         &ScreenFlags::resultsMenuOpen,
         false,
         300,
         410,
         {"openAchievements"},
         nullptr},
        {"HELP", &ScreenFlags::programmeMenuOpen, false, 300, 170, {"openHelp"}, nullptr},
        {"SETTINGS", &ScreenFlags::programmeMenuOpen, false, 300, 290, {"openSettings"}, nullptr},
        {"ABOUT", &ScreenFlags::programmeMenuOpen, false, 300, 410, {"openAbout"}, nullptr},
        {"REPORT A BUG",
         &ScreenFlags::programmeMenuOpen,
         false,
         2,
         597,
         {"bugsend"},
         &ScreenFlags::programmeMenuOpen},
        {"RATE",
         &ScreenFlags::programmeMenuOpen,
         false,
         598,
         597,
         {"ratesend"},
         &ScreenFlags::programmeMenuOpen},
        {"NEW GAME", &ScreenFlags::gameMenuOpen, false, 300, 290, {"newgame"}, nullptr},
        {"NEW GAME over a saved game",
         &ScreenFlags::gameMenuOpen,
         true,
         300,
         290,
         {},
         &ScreenFlags::confirmOpen},
        {"LOAD GAME", &ScreenFlags::gameMenuOpen, true, 300, 410, {"loadgame"}, nullptr},
        {"LOAD GAME without one",
         &ScreenFlags::gameMenuOpen,
         false,
         300,
         410,
         {},
         &ScreenFlags::gameMenuOpen},
        {"YES to a new game",
         &ScreenFlags::confirmOpen,
         true,
         175,
         330,
         {"newgame", "deleteSavedGame"},
         nullptr},
        // NO opens the GAME menu right under the pointer: the same press must not choose in it.
        {"NO to a new game",
         &ScreenFlags::confirmOpen,
         true,
         425,
         330,
         {},
         &ScreenFlags::gameMenuOpen},
        {"YES to exit", &ScreenFlags::exitOpen, false, 175, 330, {"quit"}, &ScreenFlags::exitOpen},
        {"NO to exit", &ScreenFlags::exitOpen, false, 425, 330, {}, &ScreenFlags::menuOpen},
        {"MENU tab",
         &ScreenFlags::statsOpen,
         false,
         598,
         2,
         {"hideFeedbackControls"},
         &ScreenFlags::menuOpen},
        {"YES's edge", &ScreenFlags::exitOpen, false, 250, 330, {}, &ScreenFlags::exitOpen},
        {"a row's edge",
         &ScreenFlags::resultsMenuOpen,
         false,
         300,
         220,
         {},
         &ScreenFlags::resultsMenuOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flags = ScreenFlags{};
        flags.*c.screen = 1;
        actions.calls.clear();
        actions.savedGame = c.savedGame;
        pointer.imgMouseDown(c.x, c.y);
        EXPECT_EQ(actions.calls, c.calls);
        if (c.opens != nullptr) {
            EXPECT_EQ(flags.*c.opens, 1);
        }
        if (c.opens != c.screen && c.screen != &ScreenFlags::programmeMenuOpen) {
            EXPECT_EQ(flags.*c.screen, 0) << "the screen pressed on is left";
        }
    }
}

// Guards the rules that depend on the game: with a game paused, GAME is dead and every screen
// gets the reminder line; while a game runs, the MENU tab is dead.
TEST_F(PointerTest, APausedOrRunningGameChangesWhatAPressDoes) {
    actions.paused = true;
    flags.menuOpen = 1;
    pointer.imgMouseDown(300, 170);
    EXPECT_EQ(flags.menuOpen, 1);
    EXPECT_EQ(flags.gameMenuOpen, 0);
    EXPECT_EQ(actions.calls, (Calls{"drawPauseLine"}));

    actions.calls.clear();
    flags = ScreenFlags{};
    flags.saveButtonShown = 1;  // the pause screen itself
    pointer.imgMouseDown(10, 300);
    EXPECT_EQ(actions.calls, Calls{});

    actions.paused = false;
    actions.running = true;
    flags = ScreenFlags{};
    pointer.imgMouseDown(598, 2);
    EXPECT_EQ(flags.menuOpen, 0);
    EXPECT_EQ(actions.calls, Calls{});
}

}  // namespace
}  // namespace coilix
