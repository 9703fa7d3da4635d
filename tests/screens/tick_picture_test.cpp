// What a tick draws of the field, only the cells it changed, is on the real Qt canvas byte for
// byte what drawing the whole field gives, over random games with cheats switched between ticks,
// pauses, new games, window sizes and long snakes.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/qt_surface.h"
#include "tests/support/twin_games.h"

namespace coilix::testing {
namespace {

struct PictureCase {
    const char* name;
    int width;
    int height;
    double ratio;
    int snake;  // the length of a snake laid at the start; 0 for a new game's three
    int steps;
    unsigned seed;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

class TickPictureTest : public ::testing::TestWithParam<PictureCase> {};

// Plays `steps` random steps: mostly ticks, now and then a turn, a cheat, a pause, a language,
// a new game or another window size, comparing the pictures after every one.
TEST_P(TickPictureTest, EveryTickDrawsWhatTheWholeFieldGives) {
    const PictureCase& c = GetParam();
    TwinGames<QtSurface> twins(c.width, c.height, c.ratio);
    if (c.snake > 0) twins.layLongSnake(c.snake);
    ASSERT_EQ(twins.difference(), "");
    std::mt19937 random(c.seed);
    auto chance = [&random](double percent) {
        return static_cast<double>(random() % 100000) < 1000 * percent;
    };
    const Direction keys[] = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
    std::uint8_t TSettings::*cheats[] = {&TSettings::passWalls,  &TSettings::passSelf,
                                         &TSettings::noGrowth,   &TSettings::morePoints,
                                         &TSettings::autopilot1, &TSettings::autopilot2};
    int smallTicks = 0;
    int ticks = 0;
    for (int step = 0; step < c.steps; ++step) {
        if (chance(12)) twins.steer(keys[random() % 4]);
        if (c.snake == 0) {
            if (chance(2)) twins.setCheat(cheats[random() % 6], chance(50));
            if (chance(0.3)) twins.pauseAndResume(chance(50));
            if (chance(0.3)) twins.setLanguage(Language{static_cast<std::int32_t>(random() % 2)});
            if (chance(0.2)) twins.newGame();
            if (chance(0.1)) {
                const int sizes[][2] = {{600, 600}, {1366, 768}, {1365, 767}, {800, 600}};
                const auto& size = sizes[random() % 4];
                twins.resize(size[0], size[1]);
            }
        }
        twins.tick();
        ++ticks;
        smallTicks += twins.lastTickChanges() < 300;
        ASSERT_EQ(twins.difference(), "") << "step " << step;
        ASSERT_EQ(twins.data().snakeLength, twins.referenceData().snakeLength);
    }
    // The long snakes show that the game took the way of the changed cells, not the whole field.
    if (c.snake > 300) {
        EXPECT_GT(smallTicks, ticks * 9 / 10);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TickPictureTest,
    ::testing::Values(PictureCase{"Window600", 600, 600, 1, 0, 6000, 1},
                      PictureCase{"Window600AtRatio2", 600, 600, 2, 0, 2500, 2},
                      PictureCase{"OddFullScreen1366x768", 1366, 768, 1, 0, 4000, 3},
                      PictureCase{"OddFullScreen1365x767", 1365, 767, 1, 0, 4000, 4},
                      PictureCase{"NarrowField150x300", 150, 300, 1, 0, 3000, 8},
                      PictureCase{"Window600Snake10000", 600, 600, 1, 10000, 1500, 5},
                      PictureCase{"FullHdSnake20000", 1920, 1080, 1, 20000, 600, 6},
                      PictureCase{"FourKSnake80000", 3840, 2160, 1, 80000, 150, 7}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

// Catches a tick that draws only the cells it changed while a segment lies between the grid's
// cells: on a field of no whole number of cells, a snake that went through the wall and round
// again lies with its head and tail on the grid and its middle off it, over halves of the cells
// the tail leaves. It runs on until it is whole on the grid again.
TEST(TickPictureOffTheGridTest, ASnakeThroughTheWallDrawsWhatTheWholeFieldGives) {
    const struct {
        const char* name;
        int width, height;
        int row, dx;
        // The snake along the row, head first: runs of cells from one x to another.
        std::vector<std::pair<int, int>> runs;
    } cases[] = {
        // Moving right: on the grid from 550 to 590, through the wall to -5, round the row to 595
        // and through the wall again to 0.
        {"605x605 through the right wall", 605, 605, 300, 1, {{0, 0}, {595, -5}, {590, 550}}},
        // Moving left: from 40 to 0, through the wall to 1355, round the row to 5, through the
        // wall to 1360 outside the grid, and on to 1350.
        {"1365x767 through the left wall",
         1365,
         767,
         380,
         -1,
         {{1350, 1350}, {1360, 1360}, {5, 1355}, {0, 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwinGames<QtSurface> twins(c.width, c.height, 1);
        twins.setCheat(&TSettings::passWalls, true);
        twins.setCheat(&TSettings::passSelf, true);
        std::vector<TCell> snake;
        const int back = -kCellSize * c.dx;
        for (const auto& [from, to] : c.runs) {
            for (int x = from; x != to + back; x += back) {
                snake.push_back(TCell{x, c.row, c.dx, 0, 0, 0, 0});
            }
        }
        twins.laySnake(snake);
        ASSERT_EQ(twins.difference(), "");
        const int length = static_cast<int>(snake.size());
        for (int t = 0; t < length + 10; ++t) {
            twins.tick();
            ASSERT_EQ(twins.difference(), "") << "tick " << t;
            ASSERT_EQ(twins.data().snakeLength, length) << "tick " << t;
        }
    }
}

}  // namespace
}  // namespace coilix::testing
