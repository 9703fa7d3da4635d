// Starting a game, steering, pausing and resuming, and the game clock.

#include "platform/keys.h"
#include "tests/support/navigator_fixture.h"
#include "tests/support/program_fixture.h"

namespace coilix::testing {
namespace {

using fake::DrawOp;

class PlayTest : public NavigatorTest {};
// A game that has ended in the whole program, with its name box.
class PlayAfterAGameTest : public ProgramTest {};

// Guards a new game: the snake's start, the whole-field drawing, the timers and the pointer.
TEST_F(PlayTest, BStartsAGameInTheMiddleOfTheField) {
    fake.random.script = {10, 20};
    press('B');
    const GameData& g = game();
    EXPECT_EQ(g.gameState, GameState::Running);
    EXPECT_EQ(g.snakeLength, 3);
    EXPECT_EQ(cell(1), (TCell{290, 300, 1, 0, 0, 0, 0}));
    EXPECT_EQ(cell(2).x, 280);
    EXPECT_EQ(cell(3).x, 270);
    EXPECT_EQ(g.food().x, 100);
    EXPECT_EQ(g.food().y, 200);
    EXPECT_EQ(g.score(), 0);
    EXPECT_EQ(session.tickTimer().interval(), 501);
    EXPECT_TRUE(session.tickTimer().running());
    EXPECT_TRUE(session.secondsTimer().enabled());
    EXPECT_EQ(fake.window.cursor, Cursor::Hidden);

    ASSERT_FALSE(fake.canvas.ops.empty());
    EXPECT_EQ(fake.canvas.ops.front().kind, DrawOp::Rectangle);
    EXPECT_EQ(fake.canvas.sprites(),
              (std::vector<std::string>{"snake_hr", "snake_hor", "snake_el", "food_r"}));
    const auto score = fake.canvas.findText("SCORE:0");
    ASSERT_TRUE(score);
    EXPECT_FALSE(score->brushClear) << "the whole-field score line is written on white";
    EXPECT_EQ(score->fontSize, 15);
    EXPECT_EQ(fake.canvas.fontSize(), 70);
}

// Guards the carried-over food value: a yellow food left by the last game stays yellow with the
// ticks it had, and a new game resets the game's counters.
TEST_F(PlayAfterAGameTest, NewGameKeepsAYellowFoodFromTheLastGame) {
    startWith({{590, 300, 1, 0}, {580, 300, 1, 0}, {570, 300, 1, 0}}, 100, 100, 40);
    dataForLaying(form.session.game()).seconds = 12;
    tick();
    ASSERT_EQ(game().gameState, GameState::NoGame);
    typeInNameBox(key::Enter);  // the first game always makes the empty table
    press('B');
    EXPECT_EQ(game().foodValue(), 39);
    EXPECT_EQ(form.session.game().data().seconds, 0);
    EXPECT_EQ(form.session.game().data().distance, 0);
    ASSERT_FALSE(fake.canvas.sprites().empty());
    EXPECT_EQ(fake.canvas.sprites().back(), "food_y");
}

// Guards the steering rules: only quarter turns, at most one per tick, none while paused.
TEST_F(PlayTest, SteeringTakesOneQuarterTurnPerTick) {
    struct Case {
        int dx, dy, key;
        bool taken;
        int newDx, newDy;
    } cases[] = {
        {1, 0, key::Right, false, 1, 0}, {1, 0, key::Left, false, 1, 0},
        {1, 0, key::Up, true, 0, -1},    {1, 0, key::Down, true, 0, 1},
        {0, 1, key::Left, true, -1, 0},  {0, 1, key::Right, true, 1, 0},
        {0, 1, key::Up, false, 0, 1},    {0, -1, key::Down, false, 0, -1},
    };
    for (const Case& c : cases) {
        startWith({{300, 300, c.dx, c.dy},
                   {300 - 10 * c.dx, 300 - 10 * c.dy, c.dx, c.dy},
                   {300 - 20 * c.dx, 300 - 20 * c.dy, c.dx, c.dy}},
                  0, 0);
        press(c.key);
        EXPECT_EQ(game().turnTaken, c.taken) << c.dx << "," << c.dy << " key " << c.key;
        EXPECT_EQ(cell(1).dx, c.newDx);
        EXPECT_EQ(cell(1).dy, c.newDy);
    }
}

TEST_F(PlayTest, ARefusedKeyKeepsTheTurnOpenButATakenTurnClosesIt) {
    startWith({{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}}, 0, 0);
    press(key::Right);
    press(key::Left);
    press(key::Up);
    press(key::Left);
    EXPECT_EQ(cell(1).dx, 0);
    EXPECT_EQ(cell(1).dy, -1) << "Up was taken, the Left after it lost";
    tick();
    press(key::Left);
    EXPECT_EQ(cell(1).dx, -1) << "the tick reopens steering";
}

// Guards pause and resume: the clocks stop and restart, the pause screen is drawn, and nothing is
// redrawn on resume.
TEST_F(PlayTest, SpacePausesAndResumes) {
    press('B');
    fake.canvas.clear();
    press(key::Space);
    EXPECT_EQ(game().gameState, GameState::Paused);
    EXPECT_FALSE(session.tickTimer().running());
    EXPECT_FALSE(session.secondsTimer().enabled());
    EXPECT_TRUE(navigator.state().saveTabLive);
    EXPECT_EQ(fake.window.cursor, Cursor::Custom1);

    ASSERT_FALSE(fake.canvas.ops.empty());
    EXPECT_EQ(fake.canvas.ops.front().kind, DrawOp::Rectangle) << "the field is wiped";
    const auto title = fake.canvas.findText("PAUSE");
    ASSERT_TRUE(title);
    // "PAUSE" at size 70 is 175 x 93 on the fake canvas.
    EXPECT_EQ((std::tuple{title->x, title->y, title->fontSize}), (std::tuple{212, 253, 70}));
    const auto hint = fake.canvas.findText("PRESS \"SPACE\" TO CONTINUE");
    ASSERT_TRUE(hint);
    EXPECT_EQ((std::tuple{hint->x, hint->y, hint->fontSize}), (std::tuple{175, 500, 20}));
    // The MENU tab, then the SAVE GAME tab in the lower-left corner: "SAVE GAME" at size 15 is
    // 63 x 20 on the fake canvas.
    const std::vector<DrawOp>& ops = fake.canvas.ops;
    ASSERT_GE(ops.size(), 4U);
    EXPECT_EQ(ops[ops.size() - 3].text, "MENU");
    const DrawOp& saveBox = ops[ops.size() - 2];
    EXPECT_EQ((std::tuple{saveBox.kind, saveBox.x, saveBox.y, saveBox.right, saveBox.bottom}),
              (std::tuple{DrawOp::RoundRect, -10, 570, 73, 610}));
    EXPECT_EQ((std::tuple{ops.back().text, ops.back().x, ops.back().y}),
              (std::tuple{std::string("SAVE GAME"), 5, 575}));

    press(key::Up);
    EXPECT_EQ(cell(1).dx, 1) << "no steering while paused";

    fake.canvas.clear();
    press(key::Space);
    EXPECT_EQ(game().gameState, GameState::Running);
    EXPECT_EQ(session.tickTimer().interval(), 501);
    EXPECT_TRUE(session.tickTimer().running());
    EXPECT_TRUE(session.secondsTimer().enabled());
    EXPECT_EQ(fake.window.cursor, Cursor::Hidden);
    EXPECT_TRUE(fake.canvas.ops.empty()) << "resuming redraws nothing";
}

TEST_F(PlayTest, PauseWithoutCleaningKeepsTheFieldUnderTheTexts) {
    settings.pauseNoClear = 1;
    press('B');
    fake.canvas.clear();
    press(key::Space);
    ASSERT_FALSE(fake.canvas.ops.empty());
    EXPECT_EQ(fake.canvas.ops.front().kind, DrawOp::Text);
    const auto title = fake.canvas.findText("PAUSE");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->brushClear);
}

// Guards the game clock: it counts only while the game runs.
TEST_F(PlayTest, GameClockCountsOnlyRunningTime) {
    press('B');
    fake::fire(session.secondsTimer());
    fake::fire(session.secondsTimer());
    press(key::Space);
    for (int second = 0; second < 60; ++second) fake::fire(session.secondsTimer());
    press(key::Space);
    fake::fire(session.secondsTimer());
    EXPECT_EQ(session.game().data().seconds, 3);
}

// Guards the red reminder line: drawn after a key on another screen over the paused game, not on
// the pause screen itself.
TEST_F(PlayTest, KeysOverAPausedGameDrawThePauseLine) {
    press('B');
    press(key::Space);
    fake.canvas.clear();
    press(key::Down);
    EXPECT_FALSE(fake.canvas.findText("Pause. Press \"Space\" to continue"))
        << "the pause screen itself shows no reminder";

    press('H');  // leaves the pause screen
    const auto line = fake.canvas.findText("Pause. Press \"Space\" to continue");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->fontSize, 15) << "H div 40";
    EXPECT_EQ(line->fontColor, kRed);
    EXPECT_EQ(line->brushColor, kBlack);
    EXPECT_EQ((std::pair{line->x, line->y}), (std::pair{188, 580}))
        << "32 characters of 7 pixels, centred, on the field's last 20 pixels";
    EXPECT_EQ(fake.canvas.fontColor(), kBlack);
    EXPECT_EQ(fake.canvas.brushColor(), kWhite);
}

TEST_F(PlayTest, SpaceWithoutAGameDoesNothing) {
    press(key::Space);
    EXPECT_EQ(game().gameState, GameState::NoGame);
    EXPECT_TRUE(fake.canvas.ops.empty());
}

}  // namespace
}  // namespace coilix::testing
