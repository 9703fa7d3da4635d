// The two autopilots: the run to the food and the sweep of the field, in the tick as it runs.

#include <string>

#include "tests/support/session_fixture.h"

namespace coilix::testing {
namespace {

class AutopilotTest : public SessionTest {
  protected:
    explicit AutopilotTest(int width = 600, int height = 600) : SessionTest(width, height) {}

    std::pair<int, int> direction() { return {cell(1).dx, cell(1).dy}; }
};

// Catches autopilot 2 choosing wrongly among the head's neighbours, one tick each: an edge of the
// field one cell off, a segment beside the head ignored, ties broken in another order.
TEST_F(AutopilotTest, AutopilotTwoTakesTheNearestOpenNeighbour) {
    const struct {
        const char* name;
        std::initializer_list<Segment> snake;
        int foodX, foodY;
        std::pair<int, int> chosen;
    } cases[] = {
        {"food straight ahead",
         {{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}},
         400,
         300,
         {1, 0}},
        {"food diagonally down-right: right and down tie, right first",
         {{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}},
         400,
         400,
         {1, 0}},
        {"food behind: turns towards it, not back onto the body",
         {{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}},
         100,
         290,
         {0, -1}},
        {"a wall closes its side",
         {{590, 300, 1, 0}, {580, 300, 1, 0}, {570, 300, 1, 0}},
         590,
         500,
         {0, 1}},
        {"a segment beside the head closes the move along its own direction",
         {{300, 300, 1, 0}, {290, 300, 1, 0}, {300, 310, 1, 0}},
         400,
         300,
         {0, -1}},
        {"the last column is open: from 580 to the food at 590",
         {{580, 300, 1, 0}, {570, 300, 1, 0}, {560, 300, 1, 0}},
         590,
         300,
         {1, 0}},
        // Each edge's cell is inside the field: a move onto the first or last row or column
        // stays open.
        {"the first column is open: from 10 to the food at 0",
         {{10, 300, -1, 0}, {20, 300, -1, 0}, {30, 300, -1, 0}},
         0,
         300,
         {-1, 0}},
        {"the top row is open: from 10 to the food at 0",
         {{300, 10, 0, -1}, {300, 20, 0, -1}, {300, 30, 0, -1}},
         300,
         0,
         {0, -1}},
        {"the bottom row is open: from 580 to the food at 590",
         {{300, 580, 0, 1}, {300, 570, 0, 1}, {300, 560, 0, 1}},
         300,
         590,
         {0, 1}},
        {"the only open move stays open, though the body below runs along it",
         {{0, 300, 0, 1},
          {0, 290, 0, 1},
          {0, 280, 0, 1},
          {10, 280, -1, 0},
          {20, 280, -1, 0},
          {20, 290, 0, -1},
          {20, 300, 0, -1},
          {20, 310, 0, -1},
          {10, 310, 1, 0},
          {0, 310, 1, 0}},
         300,
         300,
         {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.autopilot2 = 1;
        startWith(c.snake, c.foodX, c.foodY);
        ASSERT_TRUE(tick());
        EXPECT_EQ(direction(), c.chosen);
    }
}

// Boxed in by itself and the wall, autopilot 2 keeps the direction and the game ends by the
// collision rules instead of the snake standing still.
TEST_F(AutopilotTest, AutopilotTwoBoxedInLetsTheGameEnd) {
    settings.autopilot2 = 1;
    startWith({{0, 0, -1, 0}, {10, 0, -1, 0}, {10, 10, 0, -1}, {0, 10, 1, 0}}, 300, 300);
    ASSERT_TRUE(tick());
    EXPECT_EQ(collisions, 1) << "the head left the field and the game ended";
}

// A new game with autopilot 1 in the window: the head starts down column 29, turns right at row
// 580, goes up column 30, and the closed tour never ends the game while it eats what it meets.
TEST_F(AutopilotTest, AutopilotOneSweepsTheWindowForEver) {
    settings.autopilot1 = 1;
    session.start();
    ASSERT_EQ(std::pair(cell(1).x, cell(1).y), std::pair(290, 300));
    EXPECT_EQ(direction(), std::pair(0, 1));
    for (int i = 0; i < 28; ++i) ASSERT_TRUE(tick());
    EXPECT_EQ(std::pair(cell(1).x, cell(1).y), std::pair(290, 580));
    ASSERT_TRUE(tick());
    EXPECT_EQ(std::pair(cell(1).x, cell(1).y), std::pair(300, 580));
    ASSERT_TRUE(tick());
    EXPECT_EQ(std::pair(cell(1).x, cell(1).y), std::pair(300, 570));

    // The tour passes every cell once in 3600 ticks, so a red food waits at most that long.
    int meals = 0;
    for (int i = 0; i < 20000; ++i) {
        const int score = game().score();
        ASSERT_TRUE(tick()) << "the game ended at tick " << i;
        ASSERT_EQ(collisions, 0) << "the game ended at tick " << i;
        meals += game().score() != score;
    }
    EXPECT_GE(meals, 20000 / 3600) << "the tour eats what it meets";
}

// The arrows do not steer while an autopilot is on.
TEST_F(AutopilotTest, ArrowsAreLockedOut) {
    for (auto flag : {&TSettings::autopilot1, &TSettings::autopilot2}) {
        settings.autopilot1 = settings.autopilot2 = 0;
        settings.*flag = 1;
        startWith({{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}}, 400, 300);
        ASSERT_TRUE(tick());
        const auto before = direction();
        session.game().steer(Direction::Up);
        EXPECT_EQ(direction(), before);
    }
}

// With both on, autopilot 2 chooses in every cell, but in the cells autopilot 1 turns in, its
// turn wins.
TEST_F(AutopilotTest, AutopilotOneWinsInItsCells) {
    settings.autopilot1 = settings.autopilot2 = 1;
    // Column 29, top row: autopilot 1 turns down although the food lies to the left.
    startWith({{290, 0, 1, 0}, {280, 0, 1, 0}, {270, 0, 1, 0}}, 100, 10);
    ASSERT_TRUE(tick());
    EXPECT_EQ(std::pair(cell(1).x, cell(1).y), std::pair(290, 10));
    // In the middle of the field autopilot 1 keeps the direction; autopilot 2's stands.
    startWith({{300, 300, 0, 1}, {300, 290, 0, 1}, {300, 280, 0, 1}}, 400, 300);
    ASSERT_TRUE(tick());
    EXPECT_EQ(direction(), std::pair(1, 0));
}

// Full screen can give an odd number of columns: the tour then never leads out of the field.
class OddFieldTest : public AutopilotTest, public ::testing::WithParamInterface<Size> {
  protected:
    OddFieldTest() : AutopilotTest(GetParam().width, GetParam().height) {}
};

TEST_P(OddFieldTest, AutopilotOneStaysInTheField) {
    settings.autopilot1 = 1;
    settings.noGrowth = 1;
    session.start();
    for (int i = 0; i < 20000; ++i) {
        ASSERT_TRUE(tick());
        ASSERT_EQ(collisions, 0) << "the game ended at tick " << i;
        const TCell& head = cell(1);
        ASSERT_TRUE(head.x >= 0 && head.x < GetParam().width && head.y >= 0 &&
                    head.y < GetParam().height)
            << "tick " << i << " at " << head.x << ", " << head.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, OddFieldTest,
                         ::testing::Values(Size{610, 600}, Size{610, 590}, Size{1370, 750}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace coilix::testing
