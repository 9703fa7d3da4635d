// The keyboard through the navigator: what each key does at the main menu, in a running game and
// in a paused one, and the moments when keys do nothing, some of them in the whole program.

#include <string>
#include <tuple>
#include <vector>

#include "platform/keys.h"
#include "tests/support/navigator_fixture.h"
#include "tests/support/program_fixture.h"

namespace coilix::testing {
namespace {

using fake::DrawOp;

const char* const kPauseLine = "Pause. Press \"Space\" to continue";

std::tuple<int, bool> stateOf(const ScreenState& s) {
    return {static_cast<int>(s.screen), s.saveTabLive};
}

class KeyboardTest : public NavigatorTest {
  protected:
    void startGame() {
        press('B');
        ASSERT_EQ(game().gameState, GameState::Running);
    }
    void pauseGame() {
        startGame();
        press(key::Space);
        ASSERT_EQ(game().gameState, GameState::Paused);
    }
    std::vector<TCell> snake() { return game().cells.slice(0, game().cells.size()); }
    std::string firstHighscoreName() {
        Highscores stored;
        stored.readFile(fake.files);
        return stored.highscoreTable[0].name;
    }
};

// The end of a game with its name box, in the whole program.
class NameBoxKeysTest : public ProgramTest {};

struct MainMenuKey {
    const char* name;
    int key;
    bool savedGame;
    const char* shows;  // nullptr: a screen still to come, empty with the tab
    Screen screen;      // the screen on view after the key
};

void PrintTo(const MainMenuKey& c, std::ostream* out) {
    *out << c.name;
}

const MainMenuKey kMainMenuKeys[] = {
    {"J_About", 'J', false, "ABOUT", Screen::About},
    {"G_Help", 'G', false, "HELP", Screen::Help},
    {"F1_Help", key::F1, false, "HELP", Screen::Help},
    {"H_Highscores", 'H', false, "HIGHSCORES", Screen::Highscores},
    {"Y_Settings", 'Y', false, "SETTINGS", Screen::Settings},
    {"C_Statistics", 'C', false, "STATISTICS", Screen::Statistics},
    {"Escape_ExitQuestion", key::Escape, false, "EXIT", Screen::ExitQuestion},
    {"L_Achievements", 'L', false, "ACHIEVEMENTS", Screen::Achievements},
    {"B_WithASavedGame_AsksFirst", 'B', true, "DO YOU WANT TO CONTINUE?", Screen::NewGameQuestion},
    {"P_WithoutASavedGame", 'P', false, "YOU HAVE NOT SAVED GAMES", Screen::NoSavedGames},
};

class KeyAtTheMainMenuTest : public KeyboardTest,
                             public ::testing::WithParamInterface<MainMenuKey> {};

// Catches a key of the main menu that opens the wrong screen, leaves the old one under it,
// leaves another screen on view, starts a game, or leaves the MENU tab covered.
TEST_P(KeyAtTheMainMenuTest, OpensItsScreen) {
    const MainMenuKey& c = GetParam();
    if (c.savedGame) makeSavedGame();
    press(c.key);
    EXPECT_EQ(game().gameState, GameState::NoGame);
    const std::vector<DrawOp>& ops = fake.canvas.ops;
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ((std::tuple{ops.front().kind, ops.front().x, ops.front().y, ops.front().right,
                          ops.front().bottom}),
              (std::tuple{DrawOp::Rectangle, 0, 0, 600, 600}))
        << "the screen is cleared first";
    if (c.shows != nullptr) {
        EXPECT_TRUE(fake.canvas.findText(c.shows));
    } else {
        for (const std::string& text : fake.canvas.texts()) EXPECT_EQ(text, "MENU");
    }
    EXPECT_EQ(navigator.state().screen, c.screen);
    EXPECT_NE(navigator.state().screen, Screen::MainMenu);
    EXPECT_TRUE(menuTabOnTop());
    EXPECT_EQ(fake.files.exists("Game.bin"), c.savedGame);
}

INSTANTIATE_TEST_SUITE_P(KeysAtTheMainMenu, KeyAtTheMainMenuTest,
                         ::testing::ValuesIn(kMainMenuKeys),
                         [](const ::testing::TestParamInfo<MainMenuKey>& info) {
                             return std::string(info.param.name);
                         });

// Catches B failing to start a game at the main menu when there is nothing to lose.
TEST_F(KeyboardTest, BStartsAGameWhenNoGameIsSaved) {
    press('B');
    EXPECT_EQ(game().gameState, GameState::Running);
    EXPECT_NE(navigator.state().screen, Screen::NewGameQuestion);
    EXPECT_EQ(fake.window.cursor, Cursor::Hidden);
}

// Catches a screen key acting in a running game: it would draw over the field or change the
// screen on view under the game.
TEST_F(KeyboardTest, ScreenKeysDoNothingWhileAGameRuns) {
    startGame();
    makeSavedGame();
    const auto before = stateOf(navigator.state());
    const std::vector<TCell> cells = snake();
    const int interval = session.tickTimer().interval();
    fake.canvas.clear();
    for (int k : {int{'H'}, int{'Y'}, key::Escape, int{'C'}, int{'L'}, int{'J'}, int{'G'}, key::F1,
                  int{'B'}, int{'P'}}) {
        press(k);
        EXPECT_TRUE(fake.canvas.ops.empty()) << "key " << k;
        EXPECT_EQ(stateOf(navigator.state()), before) << "key " << k;
        EXPECT_EQ(game().gameState, GameState::Running) << "key " << k;
        EXPECT_EQ(snake(), cells) << "key " << k;
    }
    EXPECT_EQ(session.tickTimer().interval(), interval);
    EXPECT_TRUE(session.tickTimer().running());
    EXPECT_TRUE(fake.files.exists("Game.bin"));

    // The game's own keys still work: one turn per tick, then Space pauses.
    press(key::Up);
    press(key::Left);
    EXPECT_EQ((std::pair{cell(1).dx, cell(1).dy}), (std::pair{0, -1}));
    EXPECT_TRUE(game().turnTaken);
    press(key::Space);
    EXPECT_EQ(game().gameState, GameState::Paused);
}

// Catches B or P acting in a paused game: a new game, the question about the saved one, the
// saved game loaded over the paused one, or the no-saved-game message.
TEST_F(KeyboardTest, BAndPDoNothingInAPausedGame) {
    pauseGame();
    const std::vector<TCell> cells = snake();
    for (bool saved : {false, true}) {
        if (saved) makeSavedGame();
        for (int k : {int{'B'}, int{'P'}}) {
            fake.canvas.clear();
            press(k);
            EXPECT_EQ(game().gameState, GameState::Paused) << char(k) << " saved " << saved;
            EXPECT_EQ(snake(), cells) << char(k) << " saved " << saved;
            EXPECT_NE(navigator.state().screen, Screen::NewGameQuestion)
                << char(k) << " saved " << saved;
            for (const DrawOp& op : fake.canvas.ops) {
                EXPECT_NE(op.kind, DrawOp::Rectangle) << char(k) << ": the screen was cleared";
                if (op.kind == DrawOp::Text) {
                    EXPECT_TRUE(op.text == "MENU" || op.text == kPauseLine)
                        << char(k) << " drew " << op.text;
                }
            }
        }
    }
    EXPECT_TRUE(navigator.state().saveTabLive) << "the pause screen is still the one showing";
}

// Catches the highscores screen in a paused game drawn without the red reminder line at the
// bottom, or with it drawn first and covered; and Space not resuming from that screen.
TEST_F(KeyboardTest, HInAPausedGameShowsTheHighscoresWithThePauseLine) {
    pauseGame();
    fake.canvas.clear();
    press('H');
    EXPECT_EQ(navigator.state().screen, Screen::Highscores);
    EXPECT_TRUE(fake.canvas.findText("HIGHSCORES"));
    ASSERT_FALSE(fake.canvas.ops.empty());
    const DrawOp& line = fake.canvas.ops.back();
    EXPECT_EQ(line.text, kPauseLine);
    EXPECT_EQ(line.fontColor, kRed);
    // Size 15: 7 pixels a character and 20 high, standing on the bottom of the field.
    EXPECT_EQ((std::tuple{line.x, line.y, line.fontSize}), (std::tuple{188, 580, 15}));
    EXPECT_EQ(game().gameState, GameState::Paused);

    press(key::Space);
    EXPECT_EQ(game().gameState, GameState::Running);
}

// Catches the red reminder line drawn on the pause screen itself when it is drawn anew (here by
// a resize of the full-screen window), while the screens over a paused game keep it.
TEST_F(KeyboardTest, APauseScreenDrawnAnewHasNoReminderLine) {
    pauseGame();
    windowMode.apply(WindowShape::FullScreen);
    for (const int shown : {0, int{'H'}}) {
        SCOPED_TRACE(shown == 0 ? "the pause screen" : "the highscores over the paused game");
        if (shown != 0) press(shown);
        fake.canvas.clear();
        windowMode.resize(1004, 709);
        ASSERT_EQ(fake.canvas.width(), 1000) << "drawn anew at the new size";
        EXPECT_TRUE(fake.canvas.findText(shown == 0 ? "PAUSE" : "HIGHSCORES"));
        EXPECT_EQ(fake.canvas.findText(kPauseLine).has_value(), shown != 0);
        windowMode.resize(1364, 749);
    }
}

// Catches keys acting while the bug report or the rating shows: a letter typed into its box
// would start a game, open another screen or leave the program.
TEST_F(KeyboardTest, TheFeedbackScreensTakeNoKeys) {
    for (const int tab : {5, 595}) {  // REPORT A BUG, RATE
        navigator.press(300, 400);    // PROGRAMME
        navigator.press(tab, 595);
        ASSERT_EQ(navigator.state().screen, tab == 5 ? Screen::BugReport : Screen::Rating);
        const auto before = stateOf(navigator.state());
        fake.canvas.clear();
        for (const int k : {int{'B'}, int{'P'}, int{'H'}, int{'Y'}, key::Space, key::Escape})
            press(k);
        EXPECT_EQ(game().gameState, GameState::NoGame);
        EXPECT_EQ(stateOf(navigator.state()), before);
        EXPECT_TRUE(fake.canvas.ops.empty()) << "nothing drawn over the screen";
        navigator.press(590, 5);  // MENU
    }
}

// Catches Del clearing the table away from the highscores screen, or after another key has
// left that screen.
TEST_F(KeyboardTest, DelClearsTheHighscoresOnlyWhileTheirScreenShows) {
    Highscores table;
    table.record(fake.files, THighscore{"kept", 7, 50, 46358});
    press(key::Delete);
    EXPECT_EQ(firstHighscoreName(), "kept") << "at the main menu";
    press('H');
    press('1');
    press(key::Delete);
    EXPECT_EQ(firstHighscoreName(), "kept") << "after another key";
    press('Y');
    press(key::Delete);
    EXPECT_EQ(firstHighscoreName(), "kept") << "on the settings screen";

    press('H');
    press(key::Delete);
    EXPECT_EQ(firstHighscoreName(), placeholderEntry().name);
    EXPECT_EQ(navigator.state().screen, Screen::Highscores);
}

// Catches the Ctrl+Shift+Alt+Y chord opening the cheat menu when it may not, or not over the
// settings screen the plain Y shows: with no game it ends on the cheat menu with its MENU tab, in
// a paused game without the speed cheat on the settings screen. With that cheat on, a running
// game still ignores the chord and a paused one opens the cheat menu under the pause line.
TEST_F(KeyboardTest, CtrlShiftAltYOpensTheCheatMenu) {
    const ShiftState chord{true, true, true};
    press('Y', chord);
    EXPECT_NE(navigator.state().screen, Screen::Settings);
    EXPECT_EQ(navigator.state().screen, Screen::CheatMenu);
    EXPECT_TRUE(fake.canvas.findText("SETTINGS"));
    EXPECT_TRUE(fake.canvas.findText("CHEAT MENU"));
    EXPECT_TRUE(menuTabOnTop());
    EXPECT_EQ(game().gameState, GameState::NoGame);

    settings.pauseSpeedChange = 0;
    pauseGame();
    fake.canvas.clear();
    press('Y', chord);
    EXPECT_EQ(navigator.state().screen, Screen::Settings);
    EXPECT_NE(navigator.state().screen, Screen::CheatMenu);
    EXPECT_TRUE(fake.canvas.findText("SETTINGS"));
    EXPECT_EQ(game().gameState, GameState::Paused);
    ASSERT_FALSE(fake.canvas.ops.empty());
    EXPECT_EQ(fake.canvas.ops.back().text, kPauseLine);

    settings.pauseSpeedChange = 1;
    press(key::Space);
    ASSERT_EQ(game().gameState, GameState::Running);
    const auto before = stateOf(navigator.state());
    fake.canvas.clear();
    press('Y', chord);
    EXPECT_TRUE(fake.canvas.ops.empty()) << "nothing drawn over the running game";
    EXPECT_EQ(stateOf(navigator.state()), before);
    EXPECT_EQ(game().gameState, GameState::Running);

    press(key::Space);
    fake.canvas.clear();
    press('Y', chord);
    EXPECT_EQ(navigator.state().screen, Screen::CheatMenu);
    EXPECT_TRUE(fake.canvas.findText("CHEAT MENU"));
    EXPECT_EQ(game().gameState, GameState::Paused);
    ASSERT_FALSE(fake.canvas.ops.empty());
    EXPECT_EQ(fake.canvas.ops.back().text, kPauseLine);
}

// Catches keys acting while the name box waits at the end of a game.
TEST_F(NameBoxKeysTest, KeysWaitForTheNameBox) {
    startWith({{590, 300, 1, 0}, {580, 300, 1, 0}, {570, 300, 1, 0}}, 100, 100);
    game().score() = 5;
    tick();
    ASSERT_TRUE(form.endOfGame.nameEntryPending());
    ASSERT_TRUE(fake.window.nameEdit.shown);
    fake.canvas.clear();
    for (int k : {int{'H'}, int{'B'}}) {
        press(k);
        EXPECT_EQ(game().gameState, GameState::NoGame) << char(k);
        EXPECT_NE(form.navigator.state().screen, Screen::Highscores) << char(k);
        EXPECT_TRUE(fake.canvas.ops.empty()) << char(k);
        EXPECT_TRUE(fake.window.nameEdit.shown) << char(k);
    }
}

// Catches keys acting while the drawing surface is hidden, as under the agreement.
TEST_F(KeyboardTest, KeysDoNothingWhileTheSurfaceIsHidden) {
    navigator.cover(Cover::UpdateOffer);
    const auto before = stateOf(navigator.state());
    ASSERT_EQ(navigator.state().screen, Screen::MainMenu);
    for (int k : {int{'B'}, int{'H'}, int{'Y'}, key::Escape, int{'P'}, key::Space, int{'J'}}) {
        press(k);
        EXPECT_TRUE(fake.canvas.ops.empty()) << "key " << k;
        EXPECT_EQ(stateOf(navigator.state()), before) << "key " << k;
        EXPECT_EQ(game().gameState, GameState::NoGame) << "key " << k;
    }
}

// Catches keys acting on the first-run agreement: the surface under it is hidden.
TEST(KeyboardAtStartUp, KeysOnTheAgreementDoNothing) {
    fake::FakePlatform fake;
    WholeProgram form{fake.platform};
    startUp(form);
    ASSERT_FALSE(fake.window.surfaceShown) << "a first run shows the agreement";
    const auto before = stateOf(form.navigator.state());
    fake.canvas.clear();
    for (int k : {int{'B'}, int{'H'}, key::Escape}) form.keyDown(k, {});
    EXPECT_TRUE(fake.canvas.ops.empty());
    EXPECT_EQ(stateOf(form.navigator.state()), before);
    EXPECT_EQ(form.session.game().data().gameState, GameState::NoGame);
    EXPECT_FALSE(fake.window.terminated);
}

// Catches keys acting during the start-up pictures, before the data files have been read.
TEST(KeyboardAtStartUp, KeysDuringTheStartUpPicturesDoNothing) {
    fake::FakePlatform fake;
    WholeProgram form{fake.platform};
    form.create();
    ASSERT_TRUE(form.startUp.picturesTimer().enabled());
    for (int k : {int{'B'}, int{'H'}, key::Space}) form.keyDown(k, {});
    EXPECT_EQ(form.session.game().data().gameState, GameState::NoGame);
    EXPECT_EQ(fake.canvas.sprites(), std::vector<std::string>{"logo"});
    EXPECT_EQ(fake.canvas.ops.size(), 1u) << "nothing but the logo";
    EXPECT_EQ(stateOf(form.navigator.state()), stateOf(ScreenState{}));
    EXPECT_TRUE(form.startUp.picturesTimer().enabled());
}

}  // namespace
}  // namespace coilix::testing
