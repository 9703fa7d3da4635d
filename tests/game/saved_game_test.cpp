// Saving a game from the pause screen, continuing it with P, and Game.bin as the player's disk
// holds it.

#include <climits>

#include "game/saved_game.h"
#include "platform/keys.h"
#include "tests/support/program_fixture.h"

namespace coilix::testing {
namespace {

using fake::DrawOp;
using Bytes = std::vector<std::uint8_t>;

// Little-endian 32-bit fields, written out by hand.
Bytes le(std::initializer_list<std::int32_t> fields) {
    Bytes out;
    for (std::int32_t field : fields) {
        const auto u = static_cast<std::uint32_t>(field);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    return out;
}

class SavedGameTest : public ProgramTest {
  protected:
    // The SAVE GAME tab: "SAVE GAME" at size 15 is 63 x 20 on the fake canvas, so the tab's live
    // region is x 0..73, y 570..600.
    void pressSaveGame() { pressSaveGame(form); }
    static void pressSaveGame(GameWindow& on) { on.press(20, 585); }
    void pauseAndSave() {
        press(key::Space);
        ASSERT_EQ(game().gameState, GameState::Paused);
        pressSaveGame();
    }
    // The program closed, or with `close` false ended without closing, and started again on the
    // same data folder.
    GameWindow& restart(bool close = true) {
        if (close) {
            EXPECT_EQ(closeWindow(form), CloseAction::Free);
        }
        next.emplace(fake.platform);
        startUp(*next);
        fake.canvas.clear();
        return *next;
    }
    std::optional<GameWindow> next;
};

// Catches a record written in the wrong order, a field swapped or a record too many: a paused
// three-segment game is 112 bytes, the food and score first, then the snake head first.
TEST_F(SavedGameTest, GameBinHoldsTheFoodThenTheSnakeInRecordsOf28Bytes) {
    fake.random.script = {10, 5};  // the food at (100, 50)
    press('B');
    tick();
    pauseAndSave();

    Bytes expected = le({100, 50, 0, 0, 0, 0, 1});
    for (const Bytes& segment : {le({300, 300, 1, 0, 0, 0, 0}), le({290, 300, 1, 0, 0, 0, 0}),
                                 le({280, 300, 1, 0, 0, 0, 0})}) {
        expected.insert(expected.end(), segment.begin(), segment.end());
    }
    EXPECT_EQ(fake.files.read("Game.bin"), expected);
    // "GAME SUCCESSFULLY SAVED" at size 15 is 161 x 20: its bottom-right corner at (600, 600).
    const auto saved = fake.canvas.findText("GAME SUCCESSFULLY SAVED");
    ASSERT_TRUE(saved);
    EXPECT_EQ((std::pair{saved->x, saved->y}), (std::pair{439, 580}));
    EXPECT_EQ(game().gameState, GameState::Paused) << "saving keeps the game paused";
}

// Catches a load that forgets a field of the game or of its settings, or leaves the window in
// the mode of the run that loads it: everything the save held comes back with P.
TEST_F(SavedGameTest, ASavedGameContinuesAfterARestartExactlyWhereItStood) {
    startWith({{200, 100, 0, 1}, {200, 90, 0, 1}, {200, 80, 0, 1}, {200, 70, 0, 1}}, 400, 420, 25);
    game().score() = 57;
    partsOf(form).game().data.seconds = 93;
    partsOf(form).game().data.distance = 1200;
    partsOf(form).settings().passWalls = 1;
    partsOf(form).settings().language = kRussian;
    partsOf(form).settings().speedDelay = 300;
    partsOf(form).settings().fullScreen = 1;
    partsOf(form).settings().autopilot2 = 1;
    pauseAndSave();
    const TCell food = game().food();

    GameWindow& again = restart();
    EXPECT_EQ((std::pair{fake.canvas.width(), fake.canvas.height()}), (std::pair{1360, 740}))
        << "the next run starts in full screen";
    // Changed in the next run: the window, English, no cheats.
    partsOf(again).settings().fullScreen = 0;
    partsOf(again).windowMode().apply(0);
    partsOf(again).settings().passWalls = 0;
    partsOf(again).settings().language = kEnglish;
    partsOf(again).settings().autopilot2 = 0;
    ASSERT_EQ(fake.canvas.width(), 600);
    again.keyDown('P', {});
    const GameData& g = partsOf(again).game().data;
    EXPECT_EQ(g.gameState, GameState::Running);
    EXPECT_EQ(g.snakeLength, 4);
    EXPECT_EQ(g.score(), 57);
    EXPECT_EQ(g.food(), food);
    EXPECT_EQ(g.head(), (TCell{200, 100, 0, 1, 0, 0, 0}));
    EXPECT_EQ(partsOf(again).game().data.seconds, 93);
    EXPECT_EQ(partsOf(again).game().data.distance, 1200);
    EXPECT_EQ(partsOf(again).settings().passWalls, 1);
    EXPECT_EQ(partsOf(again).settings().language, kRussian);
    EXPECT_EQ(partsOf(again).settings().autopilot2, 0)
        << "the autopilots are not part of a saved game";
    EXPECT_EQ(partsOf(again).session().tickTimer().interval(), 301);
    EXPECT_TRUE(partsOf(again).session().secondsTimer().enabled());
    EXPECT_EQ(fake.window.cursor, Cursor::Hidden);
    EXPECT_TRUE(fake.window.maximised);
    EXPECT_EQ((std::pair{fake.canvas.width(), fake.canvas.height()}), (std::pair{1360, 740}));
    EXPECT_TRUE(fake.canvas.findText("СЧЁТ:57") || fake.canvas.findText("SCORE:57"));
    EXPECT_TRUE(fake.files.exists("Game.bin")) << "loading keeps the saved game";
}

// Catches a continued game whose new save does not replace the old one, or mixes the two: a game
// saved, continued after a restart, played a step that eats and saved again over its file
// continues from the second save.
TEST_F(SavedGameTest, AContinuedGameSavedAgainContinuesFromTheNewSave) {
    startWith({{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}}, 310, 300);
    partsOf(form).game().data.distance = 40;
    pauseAndSave();

    GameWindow& again = restart(false);
    again.keyDown('P', {});
    ASSERT_TRUE(fake::fire(partsOf(again).session().tickTimer()));
    ASSERT_EQ(partsOf(again).game().data.score(), 1) << "the step ate the food ahead";
    again.keyDown(key::Space, {});
    pressSaveGame(again);
    ASSERT_TRUE(fake.canvas.findText("GAME SUCCESSFULLY SAVED"));
    const GameData& played = partsOf(again).game().data;
    const std::vector<TCell> cells = played.cells.slice(0, played.snakeLength + 1);
    const std::int32_t distance = partsOf(again).game().data.distance;
    ASSERT_EQ(distance, 41);

    GameWindow& third = restart(false);
    third.keyDown('P', {});
    const GameData& g = partsOf(third).game().data;
    EXPECT_EQ(g.gameState, GameState::Running);
    EXPECT_EQ(g.score(), 1);
    EXPECT_EQ(g.cells.slice(0, g.snakeLength + 1), cells);
    EXPECT_EQ(partsOf(third).game().data.distance, distance);
}

// The frame of the field last drawn since the canvas was cleared, as its right and bottom edges.
std::pair<int, int> fieldFrame(const fake::FakeCanvas& canvas) {
    const auto frames = canvas.opsOf(DrawOp::Rectangle);
    if (frames.empty()) return {-1, -1};
    return {frames.back().right, frames.back().bottom};
}

// Catches a loaded game drawn for the window it was loaded in rather than the one its mode
// switches to, or not drawn again when the window system settles on another size before the first
// tick: the field's frame spans the new surface, with the snake and the food on it.
TEST_F(SavedGameTest, ALoadedGameIsDrawnForTheWindowModeItSwitchesTo) {
    const auto sprites = [this] { return fake.canvas.opsOf(DrawOp::Sprite).size(); };
    // P pressed in the given window mode, on a canvas cleared of what came before.
    const auto loadIn = [this](GameWindow& form, int mode) {
        partsOf(form).settings().fullScreen = static_cast<std::uint8_t>(mode);
        partsOf(form).windowMode().apply(mode);
        fake.canvas.clear();
        form.keyDown('P', {});
    };
    // Saved in the window, loaded in full screen.
    startWith({{200, 100, 0, 1}, {200, 90, 0, 1}, {200, 80, 0, 1}}, 400, 420);
    pauseAndSave();
    GameWindow& again = restart(false);
    loadIn(again, 1);
    EXPECT_FALSE(fake.window.maximised);
    EXPECT_EQ(fieldFrame(fake.canvas), std::pair(600, 600));
    EXPECT_EQ(sprites(), 4u);

    // Saved in full screen, loaded in the window; then the maximised window comes out smaller.
    again.keyDown(key::Space, {});
    partsOf(again).settings().fullScreen = 1;
    pressSaveGame(again);
    GameWindow& third = restart(false);
    loadIn(third, 0);
    EXPECT_TRUE(fake.window.maximised);
    EXPECT_EQ(fieldFrame(fake.canvas), std::pair(1360, 740));
    EXPECT_EQ(sprites(), 4u);
    fake.canvas.clear();
    third.resize(1004, 709);
    EXPECT_EQ(fieldFrame(fake.canvas), std::pair(1000, 700));
    EXPECT_EQ(sprites(), 4u);
    // A field that lost columns and rows under the running game pauses it.
    EXPECT_EQ(partsOf(third).game().data.gameState, GameState::Paused);
}

// Catches a game clock or distance that overflows: a saved game's settings may hold the largest
// values, and the clock and distance of the continued game stay there.
TEST_F(SavedGameTest, AClockAndDistanceAtTheirLargestStayThere) {
    startWith({{200, 100, 0, 1}, {200, 90, 0, 1}, {200, 80, 0, 1}}, 400, 420);
    partsOf(form).game().data.seconds = INT_MAX;
    partsOf(form).game().data.distance = INT_MAX;
    pauseAndSave();

    GameWindow& again = restart();
    again.keyDown('P', {});
    ASSERT_TRUE(fake::fire(partsOf(again).session().tickTimer()));
    ASSERT_TRUE(fake::fire(partsOf(again).session().secondsTimer()));
    EXPECT_EQ(partsOf(again).game().data.seconds, INT_MAX);
    EXPECT_EQ(partsOf(again).game().data.distance, INT_MAX);
}

// Catches a load that loses the food the tail still carries: the snake grows on the first tick
// after loading exactly as the same game grows without the save.
TEST_F(SavedGameTest, ASwallowedFoodAtTheTailGrowsOnTheFirstTickAfterLoading) {
    startWith({{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}}, 310, 300);
    fake.random.script = {0, 0, 50, 50};
    tick();  // eats
    tick();
    tick();
    ASSERT_EQ(cell(3).fed, 1) << "the food has reached the tail";
    pauseAndSave();
    press(key::Space);
    tick();
    ASSERT_EQ(game().snakeLength, 4);
    const std::vector<TCell> unsaved = game().cells.slice(1, 5);

    GameWindow& again = restart(false);
    again.keyDown('P', {});
    ASSERT_TRUE(fake::fire(partsOf(again).session().tickTimer()));
    const GameData& g = partsOf(again).game().data;
    ASSERT_EQ(g.snakeLength, 4);
    EXPECT_EQ(g.cells.slice(1, 5), unsaved);
}

// Catches a Game.bin that crashes the load, writes past the cell table or leaves a half-started
// game: each useless file is reported by name and the main menu shows; a partial record at the
// end is ignored.
TEST_F(SavedGameTest, AUselessGameBinIsReportedAndLeavesTheMenus) {
    const Bytes food = le({100, 100, 0, 0, 0, 0, 1});
    const Bytes segment = le({300, 300, 1, 0, 0, 0, 0});
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    const struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"the food alone", food},
        {"the food and part of a segment", join({food, Bytes(20, 7)})},
        {"a direction of 5", join({food, le({300, 300, 5, 0, 0, 0, 0})})},
        {"a position at the edge of the integers", join({food, le({INT_MAX, 300, 1, 0, 0, 0, 0})})},
        {"a negative score", join({le({100, 100, 0, 0, 0, -1, 1}), segment})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.window.errors.clear();
        fake.files.write("Game.bin", c.bytes);
        press('P');
        EXPECT_EQ(game().gameState, GameState::NoGame);
        EXPECT_FALSE(partsOf(form).session().secondsTimer().enabled());
        ASSERT_EQ(fake.window.errors.size(), 1U);
        EXPECT_NE(fake.window.errors[0].find("Game.bin"), std::string::npos);
        EXPECT_EQ(partsOf(form).screenState().screen, Screen::MainMenu);
        press('B');  // the player goes on: YES over the saved game starts a new one
        EXPECT_EQ(partsOf(form).screenState().screen, Screen::NewGameQuestion);
        press(key::Escape);
    }

    fake.files.write("Game.bin", join({food, segment, segment, Bytes(27, 9)}));
    press('P');
    EXPECT_EQ(game().gameState, GameState::Running);
    EXPECT_EQ(game().snakeLength, 2);
}

// Catches a limit that lets a huge file through: more segments than any field has cells is not
// a saved game.
TEST(SavedGameFile, MoreSegmentsThanAnyFieldHoldsAreRefused) {
    const Bytes tooMany((kMaxSavedSegments + 2) * kCellRecordSize, 0);
    EXPECT_THROW(decodeSavedGame(tooMany), std::runtime_error);
    const std::span<const std::uint8_t> most(tooMany.data(),
                                             (kMaxSavedSegments + 1) * kCellRecordSize);
    EXPECT_EQ(decodeSavedGame(most).size(), kMaxSavedSegments + 1);
}

// Catches a close or an exit that loses the game in play: both save it, and a close with no game
// leaves an old saved game alone.
TEST_F(SavedGameTest, ClosingOrExitingDuringAGameSavesIt) {
    startWith({{200, 200, 1, 0}, {190, 200, 1, 0}}, 400, 400);
    EXPECT_EQ(closeWindow(form), CloseAction::Free);
    EXPECT_EQ(fake.files.read("Game.bin")->size(), 3 * kCellRecordSize);

    GameWindow& again = restart();
    again.keyDown('P', {});
    again.keyDown(key::Space, {});
    fake.files.remove("Game.bin");
    again.keyDown(key::Escape, {});
    again.press(150, 330);  // YES
    EXPECT_TRUE(fake.window.terminated);
    EXPECT_EQ(fake.files.read("Game.bin")->size(), 3 * kCellRecordSize);

    const Bytes kept = le({1, 2, 3, 4, 5, 6, 7});
    fake.files.write("Game.bin", kept);
    GameWindow idle(fake.platform);
    startUp(idle);
    EXPECT_EQ(closeWindow(idle), CloseAction::Free);
    EXPECT_EQ(fake.files.read("Game.bin"), kept);
}

}  // namespace
}  // namespace coilix::testing
