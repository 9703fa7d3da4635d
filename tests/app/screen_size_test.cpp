// A screen that changes its size under the program in full screen: the game pauses and stays on
// the field, and the result of a finished game is laid out again with its name box.

#include <string>
#include <vector>

#include "game/saved_game.h"
#include "records/highscores.h"
#include "tests/support/navigator_fixture.h"

namespace coilix::testing {
namespace {

class ScreenSizeTest : public NavigatorTest {
  protected:
    // Full screen on a client area of width x height, with the main menu on view.
    void fullScreen(int width, int height) {
        fake.window.maximisedSize = Size{width, height};
        windowMode.apply(WindowShape::FullScreen);
        settings.fullScreen = 1;
        navigator.startAtMainMenu();
        fake.canvas.clear();
    }
    std::vector<TCell> snake() {
        std::vector<TCell> cells;
        for (int i = 1; i <= game().snakeLength; ++i) cells.push_back(cell(i));
        return cells;
    }
    ::testing::AssertionResult allOnField() {
        const int w = fake.canvas.width(), h = fake.canvas.height();
        for (const TCell& c : snake()) {
            if (c.x < 0 || c.y < 0 || c.x > w - 10 || c.y > h - 10) {
                return ::testing::AssertionFailure()
                       << "a segment at (" << c.x << ", " << c.y << ") lies off the " << w << " x "
                       << h << " field";
            }
        }
        const TCell& food = game().food();
        if (food.x < 0 || food.y < 0 || food.x > w - 10 || food.y > h - 10) {
            return ::testing::AssertionFailure() << "the food lies off the field";
        }
        return ::testing::AssertionSuccess();
    }
};

struct ResizeCase {
    const char* name;
    int width, height;  // the client area the window system gives
    bool pauses;
};

const ResizeCase kResizeCases[] = {
    {"ASmallerScreen", 640, 480, true},
    {"OneRowLess", 1000, 790, true},
    {"ALargerScreen", 1200, 900, false},
    {"PixelsShortOfAWholeCell", 1009, 805, false},
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
    *out << c.name;
}

class ResizeCases : public ScreenSizeTest, public ::testing::WithParamInterface<ResizeCase> {};

// Catches a running game that goes on when the screen shrinks: its snake beyond the new field
// would collide on the next tick, and a wall may have come right ahead of it. The game pauses
// with the pause screen and its SAVE GAME tab, as Space pauses it, with the snake and the food on
// the field, and Space goes on without a collision; a field that keeps its cells goes on running.
TEST_P(ResizeCases, AShrinkingFieldPausesTheGameWithEverythingOnIt) {
    const ResizeCase& c = GetParam();
    fullScreen(1000, 800);
    navigator.keyDown('B', {});
    startWith({{900, 700, 0, 1}, {900, 690, 0, 1}, {900, 680, 0, 1}}, 950, 750);
    fake.random.script = {1, 1};
    fake.canvas.clear();

    windowMode.resize(c.width, c.height);

    EXPECT_TRUE(allOnField());
    if (c.pauses) {
        EXPECT_EQ(gameState(), GameState::Paused);
        EXPECT_EQ(navigator.state(), (ScreenState{Screen::Pause, true}));
        EXPECT_TRUE(fake.canvas.findText("PAUSE"));
        EXPECT_TRUE(fake.canvas.findText("SAVE GAME"));
        EXPECT_FALSE(tick()) << "the tick stops with the pause";
        EXPECT_FALSE(fake::fire(session.secondsTimer())) << "and so does the game's clock";
        navigator.keyDown(key::Space, {});
    } else {
        EXPECT_EQ(gameState(), GameState::Running);
        EXPECT_FALSE(fake.canvas.findText("PAUSE"));
    }
    ASSERT_EQ(gameState(), GameState::Running);
    EXPECT_TRUE(tick());
    EXPECT_EQ(gameState(), GameState::Running) << "the tick after the resize ends no game";
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizeCases, ::testing::ValuesIn(kResizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches a paused game's pause screen drawn at its old size, or over nothing, after a resize:
// it is drawn anew at the new size over the field, and the game stays paused.
TEST_F(ScreenSizeTest, APausedGameStaysPausedWithItsPauseScreenAtTheNewSize) {
    fullScreen(1000, 800);
    navigator.keyDown('B', {});
    navigator.keyDown(key::Space, {});
    fake.canvas.clear();
    windowMode.resize(640, 480);
    EXPECT_EQ(gameState(), GameState::Paused);
    const auto title = fake.canvas.findText("PAUSE");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->fontSize, 56) << "7 / 60 of the new height";
    EXPECT_TRUE(fake.canvas.findText("SAVE GAME"));
}

// Catches the result of a finished game and its name box left where the larger screen had them:
// at 640 x 480 the box was below the window. Both are laid out for the new size.
TEST_F(ScreenSizeTest, TheResultAndItsNameBoxAreLaidOutAgain) {
    fullScreen(1000, 800);
    navigator.keyDown('B', {});
    game().score() = 42;
    navigator.gameEnded();
    ASSERT_TRUE(fake.window.nameEdit.shown);
    ASSERT_TRUE(endOfGame.nameEntryPending());
    fake.canvas.clear();

    windowMode.resize(640, 480);

    const fake::FakeLineEdit& box = fake.window.nameEdit;
    EXPECT_EQ((std::vector<int>{box.left, box.top, box.width, box.height, box.fontSize}),
              (std::vector<int>{11, 336, 619, 32, 16}));
    EXPECT_LE(box.top + box.height, 480);
    const auto title = fake.canvas.findText("GAME OVER");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->y, 80);
    const auto score = fake.canvas.findText("YOUR SCORE:42");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->y, 200);
    const auto request = fake.canvas.findText("Enter your name (maximum 15 symbols)");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->y, 280);
    EXPECT_TRUE(box.shown);
    EXPECT_TRUE(endOfGame.nameEntryPending()) << "the name is still awaited";
}

// Catches a result that misses the table drawn over by the main menu on a resize: it is laid out
// again with its MENU tab and stays on view, until a key closes it as it closes any screen.
TEST_F(ScreenSizeTest, AResultWithoutANameBoxIsLaidOutAgainWithItsMenuTab) {
    Highscores full;
    for (int i = 0; i < 10; ++i) {
        full.record(fake.files, THighscore{"x", 100, 50, 46371.0});
    }
    fullScreen(1000, 800);
    navigator.keyDown('B', {});
    game().score() = 42;
    navigator.gameEnded();
    ASSERT_FALSE(fake.window.nameEdit.shown);
    EXPECT_EQ(navigator.state().screen, Screen::Result);
    fake.canvas.clear();

    windowMode.resize(640, 480);

    const auto title = fake.canvas.findText("GAME OVER");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->y, 80);
    EXPECT_TRUE(fake.canvas.findText("YOUR SCORE:42"));
    EXPECT_FALSE(fake.canvas.findText("Enter your name (maximum 15 symbols)"));
    ASSERT_FALSE(fake.canvas.texts().empty());
    EXPECT_EQ(fake.canvas.texts().back(), "MENU") << "the MENU tab over the result";
    EXPECT_EQ(navigator.state().screen, Screen::Result);
    navigator.press(620, 10);  // the MENU tab at the new size
    EXPECT_EQ(navigator.state().screen, Screen::MainMenu);

    navigator.gameEnded();
    navigator.keyDown('X', {});
    fake.canvas.clear();
    windowMode.resize(600, 450);
    EXPECT_FALSE(fake.canvas.findText("GAME OVER")) << "a key closed the result";
    EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
}

// Catches a game continued on a smaller field than it was saved on: it comes back paused, with
// the snake and the food on the field, not running into the wall it lies beyond.
TEST_F(ScreenSizeTest, AGameSavedOnALargerScreenContinuesPausedOnTheField) {
    GameData saved;
    saved.cells = std::vector<TCell>{{950, 750, 0, 0, 0, 0, 1},
                                     {900, 700, 1, 0, 0, 0, 0},
                                     {890, 700, 1, 0, 0, 0, 0},
                                     {880, 700, 1, 0, 0, 0, 0}};
    saved.snakeLength = 3;
    fake.files.write(kSavedGameFile, encodeSavedGame(saved));
    fake.random.script = {1, 1};

    navigator.keyDown('P', {});

    EXPECT_TRUE(allOnField());
    EXPECT_EQ((FieldCell{cell(1).x, cell(1).y}), (FieldCell{300, 290})) << "in the middle";
    EXPECT_EQ(gameState(), GameState::Paused);
    EXPECT_TRUE(navigator.state().saveTabLive);
    EXPECT_TRUE(fake.canvas.findText("PAUSE"));
    EXPECT_TRUE(fake.canvas.findText("SAVE GAME"));

    fake.canvas.clear();
    makeSavedGame();
    navigator.keyDown(key::Escape, {});
    session.stopClocks();
    game().gameState = GameState::NoGame;
    navigator.keyDown('P', {});
    EXPECT_EQ(gameState(), GameState::Running) << "a game that fits continues at once";
}

}  // namespace
}  // namespace coilix::testing
