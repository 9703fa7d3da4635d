// The rules of one tick on a Game alone, through the report they hand the painter.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/autopilot.h"
#include "game/game.h"
#include "platform/fake/fake_canvas.h"
#include "platform/fake/fake_services.h"
#include "platform/keys.h"
#include "tests/support/long_snake.h"

namespace coilix {

void PrintTo(const FieldCell& c, std::ostream* out) {
    *out << "(" << c.x << ", " << c.y << ")";
}

void PrintTo(const TickReport& r, std::ostream* out) {
    auto cell = [](FieldCell c) {
        return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    };
    *out << "{grew " << r.grew << ", ateRed " << r.ateRed << ", ateYellow " << r.ateYellow
         << ", collided " << r.collided << ", head " << cell(r.newHead) << ", behind "
         << cell(r.behindHead) << ", old tail " << cell(r.oldTail) << ", new tail "
         << cell(r.newTail) << ", food " << cell(r.foodBefore) << " -> " << cell(r.foodAfter)
         << ", score " << r.scoreChanged << ", countdown " << r.countdownChanged << "}";
}

namespace testing {
namespace {

// A Game on a 600 x 600 field, with nothing of the window around it, beside a fake canvas that
// nothing may draw on.
class GameTickTest : public ::testing::Test {
  protected:
    // A running game with the snake given head first as {x, y, dx, dy}.
    void start(const std::vector<std::array<int, 4>>& snake, FieldCell food, int foodValue) {
        testing::layGame(dataForLaying(game), snake, food, foodValue, GameState::Running);
    }

    fake::FakeCanvas canvas;
    fake::ScriptedRandom random;
    TSettings settings = defaultSettings();
    Game game{settings, random, 600, 600};
};

// A snake of three moving right with its head at (300, 300).
const std::vector<std::array<int, 4>> kRightwards = {
    {300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}};

struct ReportCase {
    const char* name;
    std::vector<std::array<int, 4>> snake;
    FieldCell food;
    int foodValue;
    std::vector<int> random;  // the scripted numbers: the next food's value, then its cell
    TickReport expected;
};

const ReportCase kReportCases[] = {
    {"Move",
     kRightwards,
     {100, 100},
     1,
     {},
     TickReport{.newHead = {310, 300},
                .behindHead = {300, 300},
                .oldTail = {280, 300},
                .newTail = {290, 300},
                .foodBefore = {100, 100},
                .foodAfter = {100, 100}}},
    {"EatRed",
     kRightwards,
     {310, 300},
     1,
     {0, 5, 7},
     TickReport{.ateRed = true,
                .newHead = {310, 300},
                .behindHead = {300, 300},
                .oldTail = {280, 300},
                .newTail = {290, 300},
                .foodBefore = {310, 300},
                .foodAfter = {50, 70},
                .scoreChanged = true}},
    // Worth 10 whatever its time left; a 5 makes the next food yellow with 60 ticks, shown as 6.
    {"EatYellow",
     kRightwards,
     {310, 300},
     31,
     {5, 5, 7},
     TickReport{.ateYellow = true,
                .newHead = {310, 300},
                .behindHead = {300, 300},
                .oldTail = {280, 300},
                .newTail = {290, 300},
                .foodBefore = {310, 300},
                .foodAfter = {50, 70},
                .scoreChanged = true,
                .countdownChanged = true}},
    // 20 ticks left show as 2, 19 as 1.
    {"YellowCountsDown",
     kRightwards,
     {100, 100},
     20,
     {},
     TickReport{.newHead = {310, 300},
                .behindHead = {300, 300},
                .oldTail = {280, 300},
                .newTail = {290, 300},
                .foodBefore = {100, 100},
                .foodAfter = {100, 100},
                .countdownChanged = true}},
    {"YellowTimesOut",
     kRightwards,
     {100, 100},
     2,
     {5, 7},
     TickReport{.newHead = {310, 300},
                .behindHead = {300, 300},
                .oldTail = {280, 300},
                .newTail = {290, 300},
                .foodBefore = {100, 100},
                .foodAfter = {50, 70},
                .countdownChanged = true}},
    {"IntoTheWall",
     {{590, 300, 1, 0}, {580, 300, 1, 0}, {570, 300, 1, 0}},
     {100, 100},
     1,
     {},
     TickReport{.collided = true,
                .newHead = {600, 300},
                .behindHead = {590, 300},
                .oldTail = {570, 300},
                .newTail = {580, 300},
                .foodBefore = {100, 100},
                .foodAfter = {100, 100}}},
    // The head turns down into the cell the tail moves into.
    {"IntoTheBody",
     {{20, 20, 0, 1}, {30, 20, -1, 0}, {30, 30, 0, -1}, {20, 30, 1, 0}, {10, 30, 1, 0}},
     {500, 500},
     1,
     {},
     TickReport{.collided = true,
                .newHead = {20, 30},
                .behindHead = {20, 20},
                .oldTail = {10, 30},
                .newTail = {20, 30},
                .foodBefore = {500, 500},
                .foodAfter = {500, 500}}},
    // The same between the cells of the grid, as a snake lies after passing through the wall of a
    // field of no whole number of cells.
    {"IntoTheBodyOffTheGrid",
     {{25, 25, 0, 1}, {35, 25, -1, 0}, {35, 35, 0, -1}, {25, 35, 1, 0}, {15, 35, 1, 0}},
     {500, 500},
     1,
     {},
     TickReport{.collided = true,
                .newHead = {25, 35},
                .behindHead = {25, 25},
                .oldTail = {15, 35},
                .newTail = {25, 35},
                .foodBefore = {500, 500},
                .foodAfter = {500, 500}}},
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

class TickReportTest : public GameTickTest, public ::testing::WithParamInterface<ReportCase> {};

// Guards what the tick reports: the events of the rules and the cells whose picture changed.
TEST_P(TickReportTest, TheTickReportsWhatHappened) {
    const ReportCase& c = GetParam();
    start(c.snake, c.food, c.foodValue);
    random.script.assign(c.random.begin(), c.random.end());
    EXPECT_EQ(game.advance(), c.expected);
    EXPECT_TRUE(canvas.ops.empty()) << "the rules draw nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, TickReportTest, ::testing::ValuesIn(kReportCases),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                             return std::string(info.param.name);
                         });

// Guards growth in the report: the tick after the food reaches the tail, the new tail takes the
// cell the tail leaves.
TEST_F(GameTickTest, TheGrowingTickReportsTheNewTailOnTheCellTheTailLeft) {
    start(kRightwards, {310, 300}, 1);
    random.script = {0, 0, 0};
    std::vector<bool> grew;
    TickReport last;
    for (int t = 0; t < 4; ++t) {
        last = game.advance();
        grew.push_back(last.grew);
    }
    EXPECT_EQ(grew, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(game.data().snakeLength, 4);
    EXPECT_EQ(last.oldTail, (FieldCell{310, 300}));
    EXPECT_EQ(last.newTail, (FieldCell{310, 300}));
    EXPECT_EQ(last.newHead, (FieldCell{340, 300}));
}

// Guards that the body follows the head: with walls closed again while the snake crosses one, the
// segments behind still go through it, into the cells the head left, and the snake stays whole.
TEST_F(GameTickTest, TheBodyFollowsTheHeadThroughAWallClosedBehindIt) {
    settings.passWalls = 0;
    start({{0, 300, 1, 0}, {590, 300, 1, 0}, {580, 300, 1, 0}}, {100, 100}, 1);
    EXPECT_FALSE(game.advance().collided);
    EXPECT_FALSE(game.advance().collided);
    std::vector<FieldCell> snake;
    for (int i = 1; i <= game.data().snakeLength; ++i) {
        snake.push_back(fieldCellOf(game.data().cells[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(snake, (std::vector<FieldCell>{{20, 300}, {10, 300}, {0, 300}}));
}

// Guards autopilot 2 through the game's index against autopilot 2 walking the snake: over games
// in which it steers a snake that runs through itself, eats and grows, now and then turned by
// hand, the tick turns the head as the walk would have, however many segments share the cells
// beside the head.
TEST_F(GameTickTest, AutopilotTwoChoosesAlikeThroughTheIndex) {
    settings.passWalls = 1;
    settings.passSelf = 1;
    const Direction turns[] = {Direction::Down, Direction::Left, Direction::Up, Direction::Right};
    int turned = 0;
    std::vector<int> grown;
    for (const int length : {5, 40, 400, 4000}) {
        start(kRightwards, {100, 100}, 1);
        laySerpentine(dataForLaying(game), 600, 600, length);
        for (int t = 0; t < 1500; ++t) {
            settings.autopilot2 = t % 50 < 40 ? 1 : 0;
            if (settings.autopilot2 == 0 && t % 3 == 0) game.steer(turns[(t / 3) % 4]);
            GameData walked = game.data();
            if (settings.autopilot2 != 0) autopilot2(walked, 600, 600);
            turned += walked.head().dx != game.data().head().dx;
            game.advance();
            ASSERT_EQ(std::pair(game.data().head().dx, game.data().head().dy),
                      std::pair(walked.head().dx, walked.head().dy))
                << "length " << length << ", tick " << t;
        }
        grown.push_back(game.data().snakeLength);
    }
    EXPECT_GT(turned, 100) << "the autopilot turned the snake";
    EXPECT_GT(grown.front(), 4 * 5) << "the short snake grew to several times its length";
}

// Guards the index the tick keeps: after every tick of a game that turns, grows far beyond its
// first length and runs through itself, each cell of the field lists the segments that lie on it,
// nearest the head first, and the one drawn on top.
TEST_F(GameTickTest, TheIndexListsEverySegmentOfEachCell) {
    settings.passWalls = 1;
    settings.passSelf = 1;
    start(kRightwards, {100, 100}, 1);
    const Direction turns[] = {Direction::Down,  Direction::Left, Direction::Down,
                               Direction::Right, Direction::Up,   Direction::Right};
    for (int t = 0; t < 1200; ++t) {
        if (t % 7 == 0) game.steer(turns[(t / 7) % 6]);
        if (t % 2 == 0) {  // the food right ahead: the snake grows every other tick or so
            dataForLaying(game).food().x =
                (game.data().head().x + 10 * game.data().head().dx + 600) % 600;
            dataForLaying(game).food().y =
                (game.data().head().y + 10 * game.data().head().dy + 600) % 600;
        }
        game.advance();
        std::map<std::pair<int, int>, std::vector<int>> lying;
        for (int i = 1; i <= game.data().snakeLength; ++i) {
            const TCell& c = game.data().cells[static_cast<std::size_t>(i)];
            lying[{c.x, c.y}].push_back(i);
        }
        const SnakeIndex& index = game.index();
        for (int y = 0; y < 600; y += 10) {
            for (int x = 0; x < 600; x += 10) {
                std::vector<int> listed;
                for (auto s = index.firstStamp({x, y}); index.live(s); s = index.nextStamp(s)) {
                    listed.push_back(index.segmentOf(s));
                }
                const std::vector<int>& expected = lying[{x, y}];
                ASSERT_EQ(listed, expected) << "(" << x << ", " << y << ") after tick " << t;
                ASSERT_EQ(index.topmost({x, y}), expected.empty() ? 0 : expected.front());
            }
        }
    }
    EXPECT_GT(game.data().snakeLength, 300);
}

}  // namespace
}  // namespace testing
}  // namespace coilix
