// A field that changes its size under a game: the snake and the food stay on it, on a Game alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/fake/fake_services.h"
#include "tests/support/long_snake.h"

namespace coilix::testing {
namespace {

using Snake = testing::LaidSnake;

// A straight snake of `length` segments heading right with its head at (x, y).
Snake rightwards(int x, int y, int length) {
    Snake snake;
    for (int i = 0; i < length; ++i) snake.push_back({x - 10 * i, y, 1, 0});
    return snake;
}

class FieldFitTest : public ::testing::Test {
  protected:
    void start(const Snake& snake, FieldCell food, GameState state = GameState::Running) {
        testing::layGame(dataForLaying(game), snake, food, 1, state);
    }
    Snake snake() const {
        Snake cells;
        for (int i = 1; i <= game.data().snakeLength; ++i) {
            const TCell& c = game.data().cells[static_cast<std::size_t>(i)];
            cells.push_back({c.x, c.y, c.dx, c.dy});
        }
        return cells;
    }
    FieldCell food() const { return fieldCellOf(game.data().food()); }

    fake::ScriptedRandom random;
    TSettings settings = defaultSettings();
    Game game{settings, random, 1000, 800};
};

// Every segment on a cell of the field, and each next to the one ahead of it or on its cell
// (folded), or across the walls from it where they are open: the snake is one piece on the field.
::testing::AssertionResult wholeOnField(const Snake& snake, int width, int height) {
    for (std::size_t i = 0; i < snake.size(); ++i) {
        const auto& [x, y, dx, dy] = snake[i];
        if (x < 0 || y < 0 || x > width - 10 || y > height - 10 || x % 10 != 0 || y % 10 != 0) {
            return ::testing::AssertionFailure()
                   << "segment " << i + 1 << " at (" << x << ", " << y << ") is off the field";
        }
        if (i == 0) continue;
        const int stepX = std::abs(x - snake[i - 1][0]);
        const int stepY = std::abs(y - snake[i - 1][1]);
        const bool near = stepX + stepY <= 10;
        const bool acrossWall =
            (stepX == width - 10 && stepY == 0) || (stepY == height - 10 && stepX == 0);
        if (!near && !acrossWall) {
            return ::testing::AssertionFailure() << "segment " << i + 1 << " is torn from the one "
                                                 << "ahead of it";
        }
    }
    return ::testing::AssertionSuccess();
}

struct FitCase {
    const char* name;
    Snake before;
    FieldCell foodBefore;
    int width, height;  // the new field
    bool shrank;        // what setField reports
    Snake after;
    bool foodMoved;
    bool passWalls = false;
};

// The snake moved by (dx, dy), each segment kept within [0, lastX] x [0, lastY] (folded).
Snake moved(const Snake& snake, int dx, int dy, int lastX = 100000, int lastY = 100000) {
    Snake cells;
    for (const auto& [x, y, sx, sy] : snake) {
        cells.push_back({std::clamp(x + dx, 0, lastX), std::clamp(y + dy, 0, lastY), sx, sy});
    }
    return cells;
}

const Snake kCorner = {{550, 550, -1, 0}, {560, 550, 0, -1}, {560, 560, 0, -1}, {560, 570, 0, -1},
                       {560, 580, 0, -1}, {560, 590, 0, -1}, {560, 600, -1, 0}, {570, 600, -1, 0},
                       {580, 600, -1, 0}, {590, 600, -1, 0}, {600, 600, -1, 0}};
const Snake kDownwards = {{500, 750, 0, 1}, {500, 740, 0, 1}, {490, 740, 1, 0}, {480, 740, 1, 0}};
const Snake kWrapped = {{10, 300, 1, 0}, {0, 300, 1, 0}, {990, 300, 1, 0}, {980, 300, 1, 0}};

// The fields are 600 x 600 but for the first case: 60 columns and rows, the middle of a snake
// spanning n cells starting at cell (59 - n) div 2.
const FitCase kFitCases[] = {
    {"AGrowingFieldMovesNothing",
     rightwards(700, 400, 3),
     {100, 100},
     1200,
     900,
     false,
     rightwards(700, 400, 3),
     false},
    {"AShrinkingFieldThatKeepsEverythingMovesNothing",
     rightwards(300, 300, 3),
     {100, 100},
     600,
     600,
     true,
     rightwards(300, 300, 3),
     false},
    {"ASnakeBeyondTheLastColumnGoesToTheMiddleColumns",
     rightwards(700, 400, 3),
     {100, 100},
     600,
     600,
     true,
     rightwards(300, 400, 3),
     false},
    {"ASnakeBelowTheLastRowGoesToTheMiddleRowsKeepingItsShape",
     kDownwards,
     {100, 100},
     600,
     600,
     true,
     moved(kDownwards, 0, -450),
     false},
    {"ASnakeBeyondTheCornerGoesToTheMiddleBothWays",
     kCorner,
     {100, 100},
     600,
     600,
     true,
     moved(kCorner, -280, -280),
     false},
    {"ASnakeWiderThanTheFieldFoldsWithItsHeadInTheMiddle",
     rightwards(790, 300, 80),
     {100, 100},
     600,
     600,
     true,
     moved(rightwards(790, 300, 80), -500, 0),
     false},
    {"AWrappedSnakeFoldsAtTheNewOpenWall",
     kWrapped,
     {100, 100},
     600,
     600,
     true,
     moved(kWrapped, 0, 0, 590),
     false,
     true},
    {"AFoodBeyondTheFieldIsPlacedAnew",
     rightwards(300, 300, 3),
     {800, 100},
     600,
     600,
     true,
     rightwards(300, 300, 3),
     true},
    {"AFoodUnderTheMovedSnakeIsPlacedAnew",
     rightwards(700, 400, 3),
     {290, 400},
     600,
     600,
     true,
     rightwards(300, 400, 3),
     true},
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class FieldFitCases : public FieldFitTest, public ::testing::WithParamInterface<FitCase> {};

// Catches a field that shrinks under a game and leaves the snake or the food where they were: a
// head outside the field collides on the next tick, a food outside can never be eaten.
TEST_P(FieldFitCases, TheSnakeStaysWholeAndTheFoodStaysOnTheField) {
    const FitCase& c = GetParam();
    settings.passWalls = c.passWalls ? 1 : 0;
    start(c.before, c.foodBefore);
    random.script = {3, 7};  // the food's column and row when it is placed anew

    EXPECT_EQ(game.setField(c.width, c.height), c.shrank);

    EXPECT_EQ(game.data().snakeLength, static_cast<int>(c.before.size())) << "no segment lost";
    EXPECT_EQ(snake(), c.after);
    EXPECT_TRUE(wholeOnField(snake(), c.width, c.height));
    if (c.foodMoved) {
        EXPECT_EQ(food(), (FieldCell{30, 70}));
    } else {
        EXPECT_EQ(food(), c.foodBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldFitCases, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches the rules moving the pieces of a game that is over: the finished game's snake and food
// stay as they lay, whatever the field does.
TEST_F(FieldFitTest, NoGameKeepsItsPiecesWhereTheyLay) {
    start(rightwards(700, 400, 3), {800, 700}, GameState::NoGame);
    EXPECT_TRUE(game.setField(600, 600));
    EXPECT_EQ(snake(), rightwards(700, 400, 3));
    EXPECT_EQ(food(), (FieldCell{800, 700}));
}

// Catches a paused game left outside: it keeps its pieces on the field like a running one.
TEST_F(FieldFitTest, APausedGameIsKeptOnTheFieldToo) {
    start(rightwards(700, 400, 3), {800, 100}, GameState::Paused);
    random.script = {3, 7};
    game.setField(600, 600);
    EXPECT_EQ(snake(), rightwards(300, 400, 3));
    EXPECT_EQ(food(), (FieldCell{30, 70}));
}

// Catches the index still describing the snake where it lay before it was moved: the next tick
// must see the moved snake, go on without a collision, and the head must eat a food in its way.
TEST_F(FieldFitTest, TheNextTickPlaysOnTheMovedSnake) {
    start({{700, 400, 0, 1}, {700, 390, 0, 1}, {700, 380, 0, 1}}, {290, 410});
    game.setField(600, 600);
    ASSERT_EQ(snake(), (Snake{{290, 400, 0, 1}, {290, 390, 0, 1}, {290, 380, 0, 1}}));
    random.script = {0, 0, 0};
    const TickReport report = game.advance();
    EXPECT_FALSE(report.collided);
    EXPECT_TRUE(report.ateRed);
    EXPECT_EQ(fieldCellOf(game.data().head()), (FieldCell{290, 410}));
}

// Catches a continued game saved on a larger field coming back outside this one, and a continued
// game that fits being reported as moved.
TEST_F(FieldFitTest, AContinuedGameIsKeptOnTheFieldAndSaysWhetherItMoved) {
    game.setField(600, 600);
    std::vector<TCell> larger = {{800, 100, 0, 0, 0, 0, 1},
                                 {700, 300, 1, 0, 0, 0, 0},
                                 {690, 300, 1, 0, 0, 0, 0},
                                 {680, 300, 1, 0, 0, 0, 0}};
    random.script = {3, 7};
    EXPECT_TRUE(game.resumeSaved(larger));
    EXPECT_EQ(snake(), rightwards(300, 300, 3));
    EXPECT_EQ(food(), (FieldCell{30, 70}));

    std::vector<TCell> fitting = {{100, 100, 0, 0, 0, 0, 1},
                                  {300, 300, 1, 0, 0, 0, 0},
                                  {290, 300, 1, 0, 0, 0, 0},
                                  {280, 300, 1, 0, 0, 0, 0}};
    EXPECT_FALSE(game.resumeSaved(fitting));
    EXPECT_EQ(snake(), rightwards(300, 300, 3));
    EXPECT_EQ(food(), (FieldCell{100, 100}));
}

}  // namespace
}  // namespace coilix::testing
