// The rules of one game tick.

#include <deque>
#include <string>

#include "tests/support/navigator_fixture.h"

namespace coilix::testing {
namespace {

using fake::DrawOp;

class TickTest : public SessionTest {};

// Every segment but the head must stand one move behind the segment ahead of it.
void expectConnected(const GameData& g) {
    for (int i = 1; i < g.snakeLength; ++i) {
        const TCell& behind = g.cells[static_cast<std::size_t>(i) + 1];
        const TCell& ahead = g.cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(behind.x + 10 * behind.dx, ahead.x) << "segment " << i + 1;
        EXPECT_EQ(behind.y + 10 * behind.dy, ahead.y) << "segment " << i + 1;
    }
}

struct WrapCase {
    const char* name;
    int x, y, dx, dy;
    int wrappedX, wrappedY;
};

// Guards the wrap arithmetic at each of the four edges: the head must come out on the opposite
// side of the same row or column, never one cell off or outside.
TEST_F(TickTest, PassWallsWrapsTheHeadAtEveryEdge) {
    const WrapCase cases[] = {
        {"right", 590, 300, 1, 0, 0, 300},
        {"left", 0, 300, -1, 0, 590, 300},
        {"top", 300, 0, 0, -1, 300, 590},
        {"bottom", 300, 590, 0, 1, 300, 0},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.passWalls = 1;
        startWith({{c.x, c.y, c.dx, c.dy},
                   {c.x - 10 * c.dx, c.y - 10 * c.dy, c.dx, c.dy},
                   {c.x - 20 * c.dx, c.y - 20 * c.dy, c.dx, c.dy}},
                  100, 100);
        tick();
        EXPECT_EQ(cell(1).x, c.wrappedX);
        EXPECT_EQ(cell(1).y, c.wrappedY);
        EXPECT_EQ(collisions, 0) << "the game goes on";
    }
}

struct WallCase {
    const char* name;
    int x, y, dx, dy;  // the head before the tick
    bool inside;       // whether the cell it moves into is still on the field
};

// The last legal cell and the first cell beyond it at each edge of the 600 x 600 field.
const WallCase kWallCases[] = {
    {"RightLastCell", 580, 300, 1, 0, true},  {"RightBeyond", 590, 300, 1, 0, false},
    {"LeftLastCell", 10, 300, -1, 0, true},   {"LeftBeyond", 0, 300, -1, 0, false},
    {"TopLastCell", 300, 10, 0, -1, true},    {"TopBeyond", 300, 0, 0, -1, false},
    {"BottomLastCell", 300, 580, 0, 1, true}, {"BottomBeyond", 300, 590, 0, 1, false},
};

void PrintTo(const WallCase& c, std::ostream* out) {
    *out << c.name;
}

// The end of the game at a wall, with the program's parts that end it.
class WallTest : public NavigatorTest, public ::testing::WithParamInterface<WallCase> {};

// Catches a wall test that is one cell off at any edge: the game must end exactly when the head
// leaves the field, stop both clocks, and leave the head where it went.
TEST_P(WallTest, LeavingTheFieldEndsTheGameAndTheLastCellDoesNot) {
    const WallCase& c = GetParam();
    startWith({{c.x, c.y, c.dx, c.dy},
               {c.x - 10 * c.dx, c.y - 10 * c.dy, c.dx, c.dy},
               {c.x - 20 * c.dx, c.y - 20 * c.dy, c.dx, c.dy}},
              100, 100);
    tick();
    EXPECT_EQ(cell(1).x, c.x + 10 * c.dx);
    EXPECT_EQ(cell(1).y, c.y + 10 * c.dy);
    if (c.inside) {
        EXPECT_EQ(game().gameState, GameState::Running);
        EXPECT_TRUE(tick()) << "the tick timer must keep running";
    } else {
        EXPECT_EQ(game().gameState, GameState::NoGame);
        EXPECT_FALSE(session.tickTimer().running());
        EXPECT_FALSE(session.secondsTimer().enabled());
        EXPECT_FALSE(tick()) << "the tick timer must be stopped";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEdge, WallTest, ::testing::ValuesIn(kWallCases),
                         [](const ::testing::TestParamInfo<WallCase>& info) {
                             return std::string(info.param.name);
                         });

// Guards the growth rule: a swallowed food travels down the body and the snake grows by one on
// the tick after the food reaches the tail, with the new tail on the cell the tail came from.
TEST_F(TickTest, SnakeGrowsTheTickAfterTheFoodReachesTheTail) {
    startWith({{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}}, 310, 300);
    fake.random.script = {0, 0, 0};  // red next food, placed at (0, 0)
    tick();
    EXPECT_EQ(game().score(), 1);
    EXPECT_EQ(cell(1).fed, 1);
    EXPECT_EQ(cell(1).mealX, 310);

    tick();
    tick();
    EXPECT_EQ(game().snakeLength, 3) << "the food has just reached the tail";
    EXPECT_EQ(cell(3).fed, 1);
    tick();
    EXPECT_EQ(game().snakeLength, 4);
    EXPECT_EQ(cell(4).x, 310) << "the new tail moves onto the cell where the food was eaten";
    EXPECT_EQ(cell(4).y, 300);
    expectConnected(game());
}

// Guards the bookkeeping of two bulges at once: each food lengthens the snake, the second two
// ticks after the first because the body has grown in between.
TEST_F(TickTest, TwoFoodsOnConsecutiveTicksGrowTheSnakeTwice) {
    startWith({{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}}, 310, 300);
    // Red, then the next food right ahead at (320, 300); red again, then out of the way.
    fake.random.script = {0, 32, 30, 0, 0, 0};
    std::vector<int> lengths;
    for (int t = 0; t < 7; ++t) {
        tick();
        if (t == 0) {
            EXPECT_EQ(game().food().x, 320);
        }
        lengths.push_back(game().snakeLength);
    }
    EXPECT_EQ(game().score(), 2);
    EXPECT_EQ(lengths, (std::vector<int>{3, 3, 3, 4, 4, 5, 5}));
    expectConnected(game());
}

// Guards the yellow food: it counts down once per tick, shows its time left in tens at the top
// right, and on reaching 1 jumps to a new cell as a red food.
TEST_F(TickTest, YellowFoodCountsDownAndExpiresAsARedFood) {
    startWith({{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}}, 100, 500, 13);
    settings.passWalls = 1;
    tick();
    EXPECT_EQ(game().foodValue(), 12);
    auto countdown = fake.canvas.findText("1");
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->fontSize, 15);
    EXPECT_EQ(countdown->x, 600 - 7) << "right edge at W: one character of size 15 is 7 wide";
    EXPECT_EQ(countdown->y, 1);
    ASSERT_FALSE(fake.canvas.sprites().empty());
    EXPECT_EQ(fake.canvas.sprites().back(), "food_y");

    for (int t = 0; t < 10; ++t) tick();
    EXPECT_EQ(game().foodValue(), 2);
    fake.random.script = {5, 7};
    fake.canvas.clear();
    tick();
    EXPECT_EQ(game().foodValue(), 1);
    EXPECT_EQ(game().food().x, 50);
    EXPECT_EQ(game().food().y, 70);
    ASSERT_FALSE(fake.canvas.sprites().empty());
    EXPECT_EQ(fake.canvas.sprites().back(), "food_r");
    EXPECT_FALSE(fake.canvas.findText("0")) << "no countdown for a red food";
}

// A field of 3 x 2 cells.
class SmallFieldTest : public SessionTest {
  protected:
    SmallFieldTest() : SessionTest(30, 20) {}
};

// Catches a food placement that gives up, or picks an occupied cell, when the random cells keep
// missing: with every cell but (20, 10) under the snake, the food must land on (20, 10).
TEST_F(SmallFieldTest, FoodFindsTheOneFreeCellWhenRandomCellsKeepMissing) {
    startWith({{20, 0, 1, 0}, {10, 0, 1, 0}, {0, 0, 1, 0}, {0, 10, 0, -1}, {10, 10, -1, 0}}, 0, 0);
    fake.random.script = std::deque<int>(10000, 0);  // cell (0, 0), every time
    session.game().placeFood();
    EXPECT_EQ(game().food().x, 20);
    EXPECT_EQ(game().food().y, 10);
}

// Guards scoring and the choice of the next food: a yellow food is worth 10 whatever its time
// left, and a 5 from Random(10) makes the next food yellow with W div 10 ticks.
TEST_F(TickTest, EatingAYellowFoodScoresTenAndRandomFiveMakesTheNextYellow) {
    startWith({{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}}, 310, 300, 31);
    settings.soundOn = 1;
    fake.random.script = {5, 0, 0};
    tick();
    EXPECT_EQ(game().score(), 10);
    EXPECT_EQ(game().foodValue(), 60);
    EXPECT_EQ(fake.sound.beeps, 1);
    EXPECT_EQ(fake.random.asked, (std::vector<int>{10, 60, 60}));
}

// Guards "More points for food": the food is worth Random(100), drawn red, never counts down, and
// a food worth 0 gives nothing.
TEST_F(TickTest, MorePointsFoodIsWorthItsRandomValue) {
    settings.morePoints = 1;
    startWith({{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}}, 310, 300, 0);
    fake.random.script = {3, 42, 0, 0};
    tick();
    EXPECT_EQ(game().score(), 0);
    EXPECT_EQ(game().foodValue(), 42);
    tick();
    EXPECT_EQ(game().foodValue(), 42) << "a morePoints food does not count down";
    ASSERT_FALSE(fake.canvas.sprites().empty());
    EXPECT_EQ(fake.canvas.sprites().back(), "food_r");
    game().food().x = 330;
    game().food().y = 300;
    tick();
    EXPECT_EQ(game().score(), 42);
}

// Guards "No length increasing": eating scores but the snake keeps its length, and the bulge
// leaves the body behind the tail.
TEST_F(TickTest, NoGrowthKeepsTheLength) {
    settings.noGrowth = 1;
    startWith({{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}}, 310, 300);
    fake.random.script = {0, 0, 0};
    for (int t = 0; t < 6; ++t) tick();
    EXPECT_EQ(game().score(), 1);
    EXPECT_EQ(game().snakeLength, 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(cell(i).fed, 0);
}

// A snake whose head turns back into its body: the head moves down into the cell the tail moves
// into.
constexpr std::initializer_list<Segment> kBitingSnake = {
    {20, 20, 0, 1}, {30, 20, -1, 0}, {30, 30, 0, -1}, {20, 30, 1, 0}, {10, 30, 1, 0}};

// Guards the self-collision test and the passSelf cheat.
TEST_F(TickTest, RunningIntoTheBodyEndsTheGameUnlessPassSelf) {
    startWith(kBitingSnake, 500, 500);
    tick();
    EXPECT_EQ(collisions, 1) << "the tick ends the game";

    settings.passSelf = 1;
    startWith(kBitingSnake, 500, 500);
    tick();
    EXPECT_EQ(collisions, 1) << "the game goes on";
    EXPECT_EQ(cell(1).x, cell(5).x) << "head and tail now share a cell";
    EXPECT_EQ(cell(1).y, cell(5).y);
}

// Guards the order of the tick: the collision test runs after every segment has moved, so the
// head may follow the tail into the cell it leaves; in a growth tick the new tail takes it.
TEST_F(TickTest, MovingIntoTheCellTheTailLeaves) {
    const std::initializer_list<Segment> square = {
        {10, 10, 0, 1}, {20, 10, -1, 0}, {20, 20, 0, -1}, {10, 20, 1, 0}};
    startWith(square, 500, 500);
    tick();
    EXPECT_EQ(collisions, 0) << "the game goes on";
    EXPECT_EQ(cell(1).x, 10);
    EXPECT_EQ(cell(1).y, 20);

    startWith(square, 500, 500);
    cell(4).fed = 1;
    cell(4).mealX = 10;
    cell(4).mealY = 20;
    cell(5) = TCell{0, 0, 1, 0, 0, 0, 0};  // the tail came into its cell moving right
    tick();
    EXPECT_EQ(game().snakeLength, 5);
    EXPECT_EQ(collisions, 1) << "the tick ends the game";
}

// Guards the per-tick bookkeeping that other features read: the distance, the record past the
// tail, the food record's unused fields, turnTaken reopened, and the score line's form.
TEST_F(TickTest, TickKeepsItsBookkeeping) {
    startWith({{300, 300, 0, -1}, {300, 310, 0, -1}, {300, 320, 0, -1}}, 100, 100);
    cell(1).dx = 1;  // a turn taken before the tick
    cell(1).dy = 0;
    game().turnTaken = true;
    tick();
    EXPECT_EQ(session.game().data().distance, 1);
    EXPECT_FALSE(game().turnTaken);
    EXPECT_EQ(cell(4).dx, 0) << "the record past the tail holds the tail's last move";
    EXPECT_EQ(cell(4).dy, -1);
    EXPECT_EQ(game().food().dx, 0);
    EXPECT_EQ(game().food().dy, 0);
    EXPECT_EQ(game().food().fed, 0);

    const auto score = fake.canvas.findText("SCORE:0");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->x, 1);
    EXPECT_EQ(score->y, 1);
    EXPECT_EQ(score->fontSize, 15);
    EXPECT_TRUE(score->brushClear);
    EXPECT_EQ(fake.canvas.fontSize(), 70) << "Round(7 * 600 / 60)";
    EXPECT_FALSE(fake.canvas.brushClear());
    ASSERT_FALSE(fake.canvas.ops.empty());
    const DrawOp& first = fake.canvas.ops.front();
    EXPECT_EQ(first.kind, DrawOp::FillWhite);
    EXPECT_EQ(first.right, 600);
}

// Guards the autopilot lock: with an autopilot on, every tick closes steering again.
TEST_F(TickTest, AutopilotKeepsTheArrowsLocked) {
    settings.autopilot2 = 1;
    startWith({{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}}, 100, 100);
    tick();
    EXPECT_TRUE(game().turnTaken);
}

// Guards the cell table's capacity: a snake that fills a whole field never writes past the table.
TEST_F(TickTest, CellTableHoldsASnakeAsLargeAsTheField) {
    settings.passWalls = 1;
    settings.passSelf = 1;
    GameData& g = game();
    startWith({{0, 0, 1, 0}}, 590, 590);
    g.snakeLength = 3600;
    g.reserveSnake(g.snakeLength);
    for (int i = 1; i <= g.snakeLength; ++i) {
        g.cells[static_cast<std::size_t>(i)] = TCell{0, 0, 1, 0, 0, 0, 0};
    }
    cell(g.snakeLength).fed = 1;  // and it is about to grow
    tick();
    EXPECT_EQ(g.snakeLength, 3601);
    EXPECT_GE(g.cells.size(), 3603u);
}

}  // namespace
}  // namespace coilix::testing
