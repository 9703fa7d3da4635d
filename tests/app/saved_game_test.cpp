// Saving a game from the pause screen, continuing it with P, and Game.bin as the player's disk
// holds it.

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "game/saved_game.h"
#include "platform/keys.h"
#include "tests/support/file_calls.h"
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
    static void pressSaveGame(WholeProgram& on) { on.press(20, 585); }
    void pauseAndSave() {
        press(key::Space);
        ASSERT_EQ(game().gameState, GameState::Paused);
        pressSaveGame();
    }
    // The program closed, or with `close` false ended without closing, and started again on the
    // same data folder.
    WholeProgram& restart(bool close = true) {
        if (close) {
            EXPECT_TRUE(closeWindow(form));
        }
        next.emplace(fake.platform);
        startUp(*next);
        fake.canvas.clear();
        return *next;
    }
    std::optional<WholeProgram> next;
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
// the mode or with the caption of the run that loads it: everything the save held comes back
// with P.
TEST_F(SavedGameTest, ASavedGameContinuesAfterARestartExactlyWhereItStood) {
    startWith({{200, 100, 0, 1}, {200, 90, 0, 1}, {200, 80, 0, 1}, {200, 70, 0, 1}}, 400, 420, 25);
    game().score() = 57;
    dataForLaying(form.session.game()).seconds = 93;
    dataForLaying(form.session.game()).distance = 1200;
    form.settings.passWalls = 1;
    form.settings.language = Language::Russian;
    form.settings.speedDelay = 300;
    form.settings.fullScreen = 1;
    form.settings.autopilot2 = 1;
    pauseAndSave();
    const TCell food = game().food();

    WholeProgram& again = restart();
    EXPECT_EQ((std::pair{fake.canvas.width(), fake.canvas.height()}), (std::pair{1360, 740}))
        << "the next run starts in full screen";
    // Changed in the next run: the window, English, no cheats.
    again.settings.fullScreen = 0;
    again.windowMode.apply(WindowShape::Normal);
    again.settings.passWalls = 0;
    again.settings.language = Language::English;
    fake.window.setCaption("Coilix");  // as the settings screen leaves it in English
    again.settings.autopilot2 = 0;
    ASSERT_EQ(fake.canvas.width(), 600);
    again.keyDown('P', {});
    const GameData& g = again.session.game().data();
    EXPECT_EQ(g.gameState, GameState::Running);
    EXPECT_EQ(g.snakeLength, 4);
    EXPECT_EQ(g.score(), 57);
    EXPECT_EQ(g.food(), food);
    EXPECT_EQ(g.head(), (TCell{200, 100, 0, 1, 0, 0, 0}));
    EXPECT_EQ(again.session.game().data().seconds, 93);
    EXPECT_EQ(again.session.game().data().distance, 1200);
    EXPECT_EQ(again.settings.passWalls, 1);
    EXPECT_EQ(again.settings.language, Language::Russian);
    EXPECT_EQ(again.settings.autopilot2, 0) << "the autopilots are not part of a saved game";
    EXPECT_EQ(again.session.tickTimer().interval(), 301);
    EXPECT_TRUE(again.session.tickTimer().running());
    EXPECT_TRUE(again.session.secondsTimer().enabled());
    EXPECT_EQ(fake.window.cursor, Cursor::Hidden);
    EXPECT_TRUE(fake.window.maximised);
    EXPECT_EQ((std::pair{fake.canvas.width(), fake.canvas.height()}), (std::pair{1360, 740}));
    EXPECT_EQ(fake.window.caption, "Коиликс") << "the caption in the saved game's language";
    EXPECT_TRUE(fake.canvas.findText("СЧЁТ:57") || fake.canvas.findText("SCORE:57"));
    EXPECT_TRUE(fake.files.exists("Game.bin")) << "loading keeps the saved game";
}

// Catches a continued game whose new save does not replace the old one, or mixes the two: a game
// saved, continued after a restart, played a step that eats and saved again over its file
// continues from the second save.
TEST_F(SavedGameTest, AContinuedGameSavedAgainContinuesFromTheNewSave) {
    startWith({{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}}, 310, 300);
    dataForLaying(form.session.game()).distance = 40;
    pauseAndSave();

    WholeProgram& again = restart(false);
    again.keyDown('P', {});
    ASSERT_TRUE(fake::fire(again.session.tickTimer()));
    ASSERT_EQ(again.session.game().data().score(), 1) << "the step ate the food ahead";
    again.keyDown(key::Space, {});
    pressSaveGame(again);
    ASSERT_TRUE(fake.canvas.findText("GAME SUCCESSFULLY SAVED"));
    const GameData& played = again.session.game().data();
    const std::vector<TCell> cells = played.cells.slice(0, played.snakeLength + 1);
    const std::int32_t distance = again.session.game().data().distance;
    ASSERT_EQ(distance, 41);

    WholeProgram& third = restart(false);
    third.keyDown('P', {});
    const GameData& g = third.session.game().data();
    EXPECT_EQ(g.gameState, GameState::Running);
    EXPECT_EQ(g.score(), 1);
    EXPECT_EQ(g.cells.slice(0, g.snakeLength + 1), cells);
    EXPECT_EQ(third.session.game().data().distance, distance);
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
    const auto loadIn = [this](WholeProgram& form, WindowShape shape) {
        form.settings.fullScreen = shape == WindowShape::FullScreen ? 1 : 0;
        form.windowMode.apply(shape);
        fake.canvas.clear();
        form.keyDown('P', {});
    };
    // Saved in the window, loaded in full screen.
    startWith({{200, 100, 0, 1}, {200, 90, 0, 1}, {200, 80, 0, 1}}, 400, 420);
    pauseAndSave();
    WholeProgram& again = restart(false);
    loadIn(again, WindowShape::FullScreen);
    EXPECT_FALSE(fake.window.maximised);
    EXPECT_EQ(fieldFrame(fake.canvas), std::pair(600, 600));
    EXPECT_EQ(sprites(), 4u);

    // Saved in full screen, loaded in the window; then the maximised window comes out smaller.
    again.keyDown(key::Space, {});
    again.settings.fullScreen = 1;
    pressSaveGame(again);
    WholeProgram& third = restart(false);
    loadIn(third, WindowShape::Normal);
    EXPECT_TRUE(fake.window.maximised);
    EXPECT_EQ(fieldFrame(fake.canvas), std::pair(1360, 740));
    EXPECT_EQ(sprites(), 4u);
    fake.canvas.clear();
    third.resize(1004, 709);
    EXPECT_EQ(fieldFrame(fake.canvas), std::pair(1000, 700));
    EXPECT_EQ(sprites(), 4u);
    // A field that lost columns and rows under the running game pauses it.
    EXPECT_EQ(third.session.game().data().gameState, GameState::Paused);
}

// Catches a game clock or distance that overflows: a saved game's settings may hold the largest
// values, and the clock and distance of the continued game stay there.
TEST_F(SavedGameTest, AClockAndDistanceAtTheirLargestStayThere) {
    startWith({{200, 100, 0, 1}, {200, 90, 0, 1}, {200, 80, 0, 1}}, 400, 420);
    dataForLaying(form.session.game()).seconds = INT_MAX;
    dataForLaying(form.session.game()).distance = INT_MAX;
    pauseAndSave();

    WholeProgram& again = restart();
    again.keyDown('P', {});
    ASSERT_TRUE(fake::fire(again.session.tickTimer()));
    ASSERT_TRUE(fake::fire(again.session.secondsTimer()));
    EXPECT_EQ(again.session.game().data().seconds, INT_MAX);
    EXPECT_EQ(again.session.game().data().distance, INT_MAX);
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

    WholeProgram& again = restart(false);
    again.keyDown('P', {});
    ASSERT_TRUE(fake::fire(again.session.tickTimer()));
    const GameData& g = again.session.game().data();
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
        EXPECT_FALSE(form.session.secondsTimer().enabled());
        ASSERT_EQ(fake.window.errors.size(), 1U);
        EXPECT_NE(fake.window.errors[0].find("Game.bin"), std::string::npos);
        EXPECT_EQ(form.navigator.state().screen, Screen::MainMenu);
        press('B');  // the player goes on: YES over the saved game starts a new one
        EXPECT_EQ(form.navigator.state().screen, Screen::NewGameQuestion);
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
    EXPECT_TRUE(closeWindow(form));
    EXPECT_EQ(fake.files.read("Game.bin")->size(), 3 * kCellRecordSize);

    WholeProgram& again = restart();
    again.keyDown('P', {});
    again.keyDown(key::Space, {});
    fake.files.remove("Game.bin");
    again.keyDown(key::Escape, {});
    again.press(150, 330);  // YES
    EXPECT_TRUE(fake.window.terminated);
    EXPECT_EQ(fake.files.read("Game.bin")->size(), 3 * kCellRecordSize);

    const Bytes kept = le({1, 2, 3, 4, 5, 6, 7});
    fake.files.write("Game.bin", kept);
    WholeProgram idle(fake.platform);
    startUp(idle);
    EXPECT_TRUE(closeWindow(idle));
    EXPECT_EQ(fake.files.read("Game.bin"), kept);
}

// A game as the tests of the pair tell one from another: where it stands and what it was saved
// with.
struct SavedPlay {
    TCell head;
    std::int32_t score;
    std::int32_t speedDelay;
    std::uint8_t passWalls;
    Language language;
    std::int32_t seconds;
    std::int32_t distance;
};

// Lays out the game `play` describes, running, with its settings live.
void play(WholeProgram& form, const SavedPlay& play) {
    const TCell& h = play.head;
    continueWith(form.session, form.settings,
                 {{h.x, h.y, h.dx, h.dy}, {h.x - 10 * h.dx, h.y - 10 * h.dy, h.dx, h.dy}}, 400, 420,
                 1);
    GameData& g = dataForLaying(form.session.game());
    g.score() = play.score;
    g.seconds = play.seconds;
    g.distance = play.distance;
    TSettings& settings = form.settings;
    settings.speedDelay = play.speedDelay;
    settings.passWalls = play.passWalls;
    settings.language = play.language;
}

// The game P continued, as `play` would describe it.
SavedPlay continued(WholeProgram& form) {
    const GameData& g = form.session.game().data();
    const TSettings& settings = form.settings;
    return {g.head(),          g.score(), settings.speedDelay, settings.passWalls,
            settings.language, g.seconds, g.distance};
}

::testing::AssertionResult same(const SavedPlay& got, const SavedPlay& expected) {
    if (got.head == expected.head && got.score == expected.score &&
        got.speedDelay == expected.speedDelay && got.passWalls == expected.passWalls &&
        got.language == expected.language && got.seconds == expected.seconds &&
        got.distance == expected.distance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "continued head (" << got.head.x << ", " << got.head.y << "), score " << got.score
           << ", speedDelay " << got.speedDelay << ", passWalls " << int{got.passWalls}
           << ", language " << static_cast<int>(got.language) << ", clock " << got.seconds << " s "
           << got.distance << " cells; expected head (" << expected.head.x << ", "
           << expected.head.y << "), score " << expected.score << ", speedDelay "
           << expected.speedDelay << ", passWalls " << int{expected.passWalls} << ", language "
           << static_cast<int>(expected.language) << ", clock " << expected.seconds << " s "
           << expected.distance << " cells";
}

// The names in the data folder.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

const SavedPlay kOldGame{{200, 100, 0, 1, 0, 0, 0}, 11, 300, 1, Language::Russian, 93, 500};
const SavedPlay kNewGame{{450, 300, -1, 0, 0, 0, 0}, 3, 700, 0, Language::English, 7, 20};

// A program started on `fake`'s folder, past its start-up.
std::unique_ptr<WholeProgram> started(fake::FakePlatform& fake) {
    auto form = std::make_unique<WholeProgram>(fake.platform);
    startUp(*form);
    acceptAgreement(*form, fake.window);
    return form;
}

// Catches a save that leaves a mix of two games when one of its writes fails, or a program that
// then writes the new copy beside the old Game.bin: whichever step fails, by a close during a game
// or by SAVE GAME, and then the program killed, P continues the old game with its own settings
// and clock or, once the new Game.bin is in place, the new one with its own; no file of the save
// is left over.
TEST(SavedGamePair, AFailedStepOfASaveLeavesOneWholeGameWithItsOwnSettings) {
    const struct Step {
        const char* what;
        const char* call;
        bool newGameKept;
    } steps[] = {
        {"the pending Settings.bin's bytes", R"(^write .*/\.Settings\.bin\.pending\.)", false},
        {"the pending Settings.bin's fsync", R"(^fsync .*/\.Settings\.bin\.pending\.)", false},
        {"the pending Settings.bin's rename", R"(^rename \S+ \S+/Settings\.bin\.pending$)", false},
        {"Game.bin's bytes", R"(^write .*/\.Game\.bin\.)", false},
        {"Game.bin's fsync", R"(^fsync .*/\.Game\.bin\.)", false},
        {"Game.bin's rename", R"(^rename \S+ \S+/Game\.bin$)", false},
        {"the rename over Settings.bin", R"(^rename \S+/Settings\.bin\.pending \S+/Settings\.bin$)",
         true},
    };
    for (const Step& step : steps) {
        for (const bool byClose : {true, false}) {
            SCOPED_TRACE(std::string(step.what) + (byClose ? ", closing" : ", SAVE GAME"));
            fake::FakePlatform fake;
            const auto form = started(fake);
            play(*form, kOldGame);
            form->keyDown(key::Space, {});
            form->press(20, 585);  // SAVE GAME
            ASSERT_TRUE(fake.files.exists("Game.bin"));
            form->keyDown(key::Space, {});
            play(*form, kNewGame);

            {
                FileCallLog log;
                log.failNext(step.call, ENOSPC);
                if (byClose) {
                    EXPECT_FALSE(closeWindow(*form));
                    EXPECT_EQ(fake.window.errors.size(), 1u);
                } else {
                    form->keyDown(key::Space, {});
                    EXPECT_THROW(form->press(20, 585), std::runtime_error);
                }
                ASSERT_TRUE(log.failed()) << "the step was never taken";
            }

            // The program is killed, and started again.
            const auto again = started(fake);
            again->keyDown('P', {});
            EXPECT_EQ(again->session.game().data().gameState, GameState::Running);
            EXPECT_TRUE(same(continued(*again), step.newGameKept ? kNewGame : kOldGame));
            for (const std::string& name : namesIn(fake.folder.path())) {
                EXPECT_TRUE(name.ends_with(".bin") || name.ends_with(".txt")) << name << " is left";
            }
        }
    }
}

// Catches a tag in bytes of the record that hold something, a hash other than the one the files
// promise, or a tag of 0, which would read as an earlier version's untagged copy: FNV-1a of
// Game.bin's bytes, little-endian at the copy's offsets 11 and 17..19, the other bytes as they
// were.
TEST_F(SavedGameTest, TheCopyIsTaggedWithAHashOfItsGameBinInBytesThatHoldNothingElse) {
    EXPECT_EQ(savedGameTag({}), 0x811c9dc5u);
    const Bytes a{'a'};
    EXPECT_EQ(savedGameTag(a), 0xe40c292cu);
    // FNV-1a of these four bytes is 0.
    const Bytes zero{0xcc, 0x24, 0x31, 0xc4};
    EXPECT_EQ(savedGameTag(zero), 1u) << "a tag is never 0";

    startWith({{200, 100, 0, 1}, {200, 90, 0, 1}}, 400, 420);
    pauseAndSave();
    const Bytes game = *fake.files.read("Game.bin");
    const Bytes file = *fake.files.read("Settings.bin");
    ASSERT_EQ(file.size(), 200u);
    const std::uint32_t tag = savedGameTag(game);
    EXPECT_EQ((Bytes{file[111], file[117], file[118], file[119]}),
              (Bytes{static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(tag >> 8),
                     static_cast<std::uint8_t>(tag >> 16), static_cast<std::uint8_t>(tag >> 24)}));
    TSettings untagged = decodeSettings(std::span(file).subspan(100));
    setTag(untagged, 0);
    TSettings expected = form.settings;
    expected.autopilot1 = expected.autopilot2 = 0;
    expected.lastReportDate = {};
    expected.installId.clear();
    expected.ratingSent = 0;
    EXPECT_EQ(untagged, expected) << "the other bytes of the copy are the saved fields";
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 100), encodeSettings(form.settings))
        << "the live record keeps its bytes";
}

// Catches a copy used with a Game.bin it does not belong to, which overwrites the live settings
// with another game's speed, cheats and clock (an all-zero one ends the game at once), or an
// earlier version's untagged copy refused, which loses a game saved before the upgrade: a copy
// that belongs is used; one that does not leaves the live settings and starts the clock at 0.
TEST(SavedGamePair, PUsesTheCopyOnlyWithTheGameItBelongsTo) {
    std::vector<std::uint8_t> game = encodeSavedGame([] {
        GameData g;
        layOutGame(g, {{200, 100, 0, 1}, {200, 90, 0, 1}}, 400, 420, 1);
        g.score() = 12;
        return g;
    }());
    TSettings live = defaultSettings();
    live.speedDelay = 200;
    live.gameSeconds = 4;
    live.gameDistance = 9;
    TSettings copy = live;
    copy.speedDelay = 600;
    copy.passWalls = 1;
    copy.language = Language::Russian;
    copy.gameSeconds = 50;
    copy.gameDistance = 70;
    auto tagged = [](TSettings record, std::uint32_t tag) {
        setTag(record, tag);
        return record;
    };
    const struct Case {
        const char* what;
        TSettings copy;
        bool used;
    } cases[] = {
        {"the copy saved with it", tagged(copy, savedGameTag(game)), true},
        {"the copy of another game", tagged(copy, savedGameTag(game) ^ 0x100), false},
        {"an earlier version's copy, untagged", copy, true},
        {"a fresh installation's all-zero copy", TSettings{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake::FakePlatform fake;
        fake.files.write("Game.bin", game);
        fake.files.write("Settings.bin", encodeSettingsFile({live, c.copy}));
        const auto form = started(fake);
        form->keyDown('P', {});
        const GameData& g = form->session.game().data();
        EXPECT_EQ(g.gameState, GameState::Running);
        EXPECT_EQ(g.score(), 12);
        const TSettings& now = form->settings;
        const TSettings& expected = c.used ? copy : live;
        EXPECT_EQ(now.speedDelay, expected.speedDelay);
        EXPECT_EQ(now.passWalls, expected.passWalls);
        EXPECT_EQ(now.language, expected.language);
        EXPECT_EQ(form->session.tickTimer().interval(), expected.speedDelay + 1);
        EXPECT_TRUE(form->session.tickTimer().running());
        EXPECT_EQ(g.seconds, c.used ? 50 : 0);
        EXPECT_EQ(g.distance, c.used ? 70 : 0);
    }
}

// Catches a start-up that drops a save whose Game.bin is in place but whose Settings.bin was not
// yet, puts another game's copy in place, or leaves the pending file or its temporary files:
// each case as a kill leaves it, and what Settings.bin holds after the start.
TEST(SavedGamePair, TheStartUpPutsInPlaceOnlyAPendingSettingsFileOfItsGameBin) {
    const Bytes game = le({100, 50, 0, 0, 0, 3, 1, 300, 300, 1, 0, 0, 0, 0});
    const Bytes otherGame = le({100, 50, 0, 0, 0, 4, 1, 300, 300, 1, 0, 0, 0, 0});
    TSettings live = defaultSettings();
    live.speedDelay = 800;
    const Bytes old = encodeSettingsFile({live, TSettings{}});
    TSettings copy = live;
    copy.speedDelay = 100;
    auto pendingFor = [&](const Bytes& of) {
        TSettings tagged = copy;
        setTag(tagged, savedGameTag(of));
        return encodeSettingsFile({copy, tagged});
    };
    const struct Case {
        const char* what;
        std::optional<Bytes> game, pending;
        bool rolledForward;
    } cases[] = {
        {"killed after Game.bin was replaced", game, pendingFor(game), true},
        {"killed before Game.bin was replaced", otherGame, pendingFor(game), false},
        {"killed before the first Game.bin", std::nullopt, pendingFor(game), false},
        {"a pending copy without a tag", game, encodeSettingsFile({copy, copy}), false},
        {"a pending file of one record", game,
         [&] {
             Bytes one = pendingFor(game);
             one.resize(100);
             return one;
         }(),
         false},
        {"no pending file", game, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake::TempFolder folder;
        {
            Files files(folder.path());
            files.write("Settings.bin", old);
            std::filesystem::permissions(folder.path() / "Settings.bin",
                                         std::filesystem::perms(0600));
            if (c.game) files.write("Game.bin", *c.game);
            if (c.pending) files.write("Settings.bin.pending", *c.pending);
        }
        std::ofstream(folder.path() / ".Settings.bin.pending.coilix-Ab12Cd") << "cut short";
        const Files files(folder.path());
        settleSavedGame(files);
        EXPECT_EQ(files.read("Settings.bin"), c.rolledForward ? *c.pending : old);
        EXPECT_EQ(std::filesystem::status(folder.path() / "Settings.bin").permissions(),
                  std::filesystem::perms(0600));
        EXPECT_EQ(files.read("Game.bin"), c.game);
        std::set<std::string> expected = {"Settings.bin"};
        if (c.game) expected.insert("Game.bin");
        EXPECT_EQ(namesIn(folder.path()), expected);
    }
}

// Catches a close during a game that writes Settings.bin twice, widening the moment a kill mixes
// two saves: each file is published once.
TEST_F(SavedGameTest, AClosingDuringAGameWritesEachFileOnce) {
    startWith({{200, 200, 1, 0}, {190, 200, 1, 0}}, 400, 400);
    std::map<std::string, int> published;
    {
        const FileCallLog log;
        EXPECT_TRUE(closeWindow(form));
        for (const std::string& call : log.calls()) {
            if (call.starts_with("rename ")) {
                ++published[std::filesystem::path(call.substr(call.rfind(' ') + 1)).filename()];
            }
        }
    }
    EXPECT_EQ(published, (std::map<std::string, int>{{"Achievements.bin", 1},
                                                     {"Game.bin", 1},
                                                     {"Settings.bin", 1},
                                                     {"Settings.bin.pending", 1},
                                                     {"Statistics.bin", 1}}));
}

}  // namespace
}  // namespace coilix::testing
