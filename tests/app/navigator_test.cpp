// The navigator with the real screens on the fake canvas: where each press leads, what a paused or
// running game changes, what a key that opens nothing leaves, and what a resize draws.

#include <string>

#include "platform/keys.h"
#include "tests/support/navigator_fixture.h"

namespace coilix::testing {
namespace {

const char* const kReminderLine = "Pause. Press \"Space\" to continue";

// What a press did besides leading to a screen.
enum class Effect {
    Nothing,
    GameStarted,
    GameStartedSavedGameGone,
    GameContinued,
    Quit,
    BugReport,
    Rating
};

// Guards every box of every menu at 600 x 600: a press just inside leads to its screen and does
// what the box says. The points are the worked layout: menu rows x 100..500 at y 120..220,
// 240..340, 360..460, 480..580; YES x 100..250 and NO x 350..500 at y 300..360; the MENU tab in
// the top-right corner, REPORT A BUG bottom-left, RATE bottom-right.
TEST_F(NavigatorTest, EachBoxLeadsToItsScreen) {
    struct Case {
        const char* what;
        Screen from;
        bool savedGame;
        int x, y;
        Effect effect;
        Screen leadsTo;
    };
    const Case cases[] = {
        {"GAME", Screen::MainMenu, false, 101, 121, Effect::Nothing, Screen::GameMenu},
        {"RESULTS", Screen::MainMenu, false, 499, 339, Effect::Nothing, Screen::ResultsMenu},
        {"PROGRAMME", Screen::MainMenu, false, 300, 361, Effect::Nothing, Screen::ProgrammeMenu},
        {"EXIT", Screen::MainMenu, false, 300, 579, Effect::Nothing, Screen::ExitQuestion},
        {"main menu between boxes", Screen::MainMenu, false, 300, 230, Effect::Nothing,
         Screen::MainMenu},
        {"STATISTICS", Screen::ResultsMenu, false, 300, 170, Effect::Nothing, Screen::Statistics},
        {"HIGHSCORES", Screen::ResultsMenu, false, 300, 290, Effect::Nothing, Screen::Highscores},
        {"ACHIEVEMENTS", Screen::ResultsMenu, false, 300, 410, Effect::Nothing,
         Screen::Achievements},
        {"HELP", Screen::ProgrammeMenu, false, 300, 170, Effect::Nothing, Screen::Help},
        {"SETTINGS", Screen::ProgrammeMenu, false, 300, 290, Effect::Nothing, Screen::Settings},
        {"ABOUT", Screen::ProgrammeMenu, false, 300, 410, Effect::Nothing, Screen::About},
        {"REPORT A BUG", Screen::ProgrammeMenu, false, 2, 597, Effect::BugReport,
         Screen::BugReport},
        {"RATE", Screen::ProgrammeMenu, false, 598, 597, Effect::Rating, Screen::Rating},
        {"NEW GAME", Screen::GameMenu, false, 300, 290, Effect::GameStarted, Screen::Game},
        {"NEW GAME over a saved game", Screen::GameMenu, true, 300, 290, Effect::Nothing,
         Screen::NewGameQuestion},
        {"LOAD GAME", Screen::GameMenu, true, 300, 410, Effect::GameContinued, Screen::Game},
        {"LOAD GAME without one", Screen::GameMenu, false, 300, 410, Effect::Nothing,
         Screen::GameMenu},
        {"YES to a new game", Screen::NewGameQuestion, true, 175, 330,
         Effect::GameStartedSavedGameGone, Screen::Game},
        // NO opens the GAME menu right under the pointer: the same press must not choose in it.
        {"NO to a new game", Screen::NewGameQuestion, true, 425, 330, Effect::Nothing,
         Screen::GameMenu},
        {"YES to exit", Screen::ExitQuestion, false, 175, 330, Effect::Quit, Screen::ExitQuestion},
        {"NO to exit", Screen::ExitQuestion, false, 425, 330, Effect::Nothing, Screen::MainMenu},
        {"MENU tab", Screen::Statistics, false, 598, 2, Effect::Nothing, Screen::MainMenu},
        {"YES's edge", Screen::ExitQuestion, false, 250, 330, Effect::Nothing,
         Screen::ExitQuestion},
        {"a row's edge", Screen::ResultsMenu, false, 300, 220, Effect::Nothing,
         Screen::ResultsMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.files.remove(kSavedGameFile);
        game().gameState = GameState::NoGame;
        fake.window.terminated = false;
        reach(c.from);
        if (c.savedGame) makeSavedGame();
        navigator.press(c.x, c.y);
        EXPECT_EQ(navigator.state().screen, c.leadsTo);
        const bool started = c.effect == Effect::GameStarted ||
                             c.effect == Effect::GameStartedSavedGameGone ||
                             c.effect == Effect::GameContinued;
        EXPECT_EQ(gameState(), started ? GameState::Running : GameState::NoGame);
        if (c.effect == Effect::GameStartedSavedGameGone) {
            EXPECT_FALSE(fake.files.exists(kSavedGameFile));
        } else {
            EXPECT_EQ(fake.files.exists(kSavedGameFile), c.savedGame);
        }
        if (c.effect == Effect::GameContinued) {
            EXPECT_EQ(session.game().data().head().x, 300);
        }
        EXPECT_EQ(fake.window.terminated, c.effect == Effect::Quit);
        if (c.effect == Effect::BugReport || c.effect == Effect::Rating) {
            EXPECT_EQ(feedback.subject(),
                      c.effect == Effect::Rating ? "Coilix rating" : "Coilix bug");
        }
        feedback.hideControls();
    }
}

// Guards the rules that depend on the game: with a game paused, GAME is dead and every screen
// gets the reminder line, but the pause screen, whose SAVE GAME tab is live, has none; while a
// game runs, the MENU tab is dead.
TEST_F(NavigatorTest, APausedOrRunningGameChangesWhatAPressDoes) {
    navigator.keyDown('B', {});
    ASSERT_EQ(gameState(), GameState::Running);
    navigator.keyDown(key::Space, {});
    ASSERT_EQ(gameState(), GameState::Paused);
    EXPECT_TRUE(navigator.state().saveTabLive);

    fake.canvas.clear();
    navigator.press(10, 300);  // the pause screen itself
    EXPECT_FALSE(fake.canvas.findText(kReminderLine));

    navigator.press(598, 2);  // the MENU tab: the main menu over the paused game
    ASSERT_EQ(navigator.state(), (ScreenState{Screen::MainMenu, false}));
    fake.canvas.clear();
    navigator.press(300, 170);
    EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
    EXPECT_TRUE(fake.canvas.findText(kReminderLine));

    navigator.keyDown(key::Space, {});
    ASSERT_EQ(gameState(), GameState::Running);
    navigator.keyDown('X', {});
    navigator.press(598, 2);
    EXPECT_EQ(navigator.state().screen, Screen::Game);
}

// Guards the quirks a player meets: a key that opens nothing closes the screen on view without
// drawing, its picture stays but takes no press; a later resize draws the main menu, which is
// live from then on; keys that leave the pause screen end its SAVE GAME tab, others keep it.
TEST_F(NavigatorTest, AKeyClosesTheScreenWithoutDrawingAndAResizeDrawsTheMainMenu) {
    navigator.keyDown('X', {});
    EXPECT_EQ(navigator.state().screen, Screen::None);
    EXPECT_TRUE(fake.canvas.texts().empty());
    navigator.press(300, 290);  // RESULTS, no longer live
    EXPECT_EQ(navigator.state().screen, Screen::None);
    EXPECT_TRUE(fake.canvas.texts().empty());

    navigator.repaint();
    EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
    EXPECT_TRUE(fake.canvas.findText("MENU"));
    navigator.press(300, 290);
    EXPECT_EQ(navigator.state().screen, Screen::ResultsMenu);

    navigator.keyDown('B', {});
    navigator.keyDown(key::Space, {});
    navigator.keyDown(key::F1, {});  // help over the pause screen: the tab stays live
    EXPECT_EQ(navigator.state(), (ScreenState{Screen::Help, true}));
    navigator.keyDown('G', {});
    EXPECT_EQ(navigator.state(), (ScreenState{Screen::Help, false}));
}

// Guards a resize: the screen on view is drawn anew and stays on view; over a paused game with the
// reminder line, except the pause screen; a running game's field; a result waiting for its name
// is drawn anew with its name box (screen_size_test.cpp shows where).
TEST_F(NavigatorTest, AResizeDrawsTheScreenOnViewAnew) {
    const struct {
        Screen screen;
        const char* shows;
    } screens[] = {
        {Screen::MainMenu, "PROGRAMME"},     {Screen::GameMenu, "LOAD GAME"},
        {Screen::ResultsMenu, "HIGHSCORES"}, {Screen::ProgrammeMenu, "SETTINGS"},
        {Screen::ExitQuestion, "EXIT"},      {Screen::NewGameQuestion, "DO YOU WANT TO CONTINUE?"},
        {Screen::Statistics, "STATISTICS"},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(static_cast<int>(s.screen));
        reach(s.screen);
        navigator.repaint();
        EXPECT_EQ(navigator.state().screen, s.screen);
        EXPECT_TRUE(fake.canvas.findText(s.shows));
        EXPECT_FALSE(fake.canvas.findText(kReminderLine));
    }
    fake.files.remove(kSavedGameFile);

    navigator.startAtMainMenu();
    navigator.keyDown('B', {});
    fake.canvas.clear();
    navigator.repaint();
    EXPECT_TRUE(fake.canvas.findText("SCORE:0"));

    navigator.keyDown(key::Space, {});
    fake.canvas.clear();
    navigator.repaint();
    EXPECT_TRUE(fake.canvas.findText("PAUSE"));
    EXPECT_TRUE(fake.canvas.findText("SAVE GAME"));
    EXPECT_FALSE(fake.canvas.findText(kReminderLine));

    navigator.keyDown('Y', {});
    fake.canvas.clear();
    navigator.repaint();
    EXPECT_TRUE(fake.canvas.findText("SETTINGS"));
    EXPECT_TRUE(fake.canvas.findText(kReminderLine));

    // The game goes on and ends; its score, against an empty table, asks for a name.
    navigator.keyDown(key::Space, {});
    navigator.gameEnded();
    ASSERT_EQ(navigator.state().screen, Screen::NameEntry);
    ASSERT_TRUE(endOfGame.nameEntryPending());
    fake.canvas.clear();
    navigator.repaint();
    EXPECT_TRUE(fake.canvas.findText("GAME OVER"));
    EXPECT_TRUE(fake.canvas.findText("Enter your name (maximum 15 symbols)"));
    EXPECT_FALSE(fake.canvas.findText("MENU")) << "the result waits for a name, not the menus";
}

}  // namespace
}  // namespace coilix::testing
