// The painter against the report of the tick it draws.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "platform/fake/fake_canvas.h"
#include "platform/fake/fake_resources.h"
#include "platform/fake/fake_services.h"
#include "screens/field_painter.h"
#include "tests/support/long_snake.h"

namespace coilix::testing {
namespace {

// A Game on a 600 x 600 field, with nothing of the window around it; its ticks are drawn whole on
// the fake canvas where a test looks at the picture.
class FieldPainterTest : public ::testing::Test {
  protected:
    // A running game with the snake given head first as {x, y, dx, dy}.
    void start(const LaidSnake& snake, FieldCell food, int foodValue) {
        layGame(dataForLaying(game), snake, food, foodValue, GameState::Running);
    }

    fake::FakeCanvas canvas;
    fake::FakeResources resources;
    fake::ScriptedRandom random;
    TextTable texts;
    TSettings settings = defaultSettings();
    Game game{settings, random, 600, 600};
    FieldPainter wholeField{canvas, resources, texts, settings};
};

// A snake of three moving right with its head at (300, 300).
const LaidSnake kThreeRightwards = {{300, 300, 1, 0}, {290, 300, 1, 0}, {280, 300, 1, 0}};

// The picture a tick leaves: the sprite on each cell, the later drawing winning, and the texts.
struct Picture {
    std::map<std::pair<int, int>, std::string> cells;
    std::vector<std::string> texts;
};

Picture pictureOf(const fake::FakeCanvas& canvas) {
    Picture picture;
    for (const fake::DrawOp& op : canvas.ops) {
        if (op.kind == fake::DrawOp::Sprite) picture.cells[{op.x, op.y}] = op.text;
        if (op.kind == fake::DrawOp::Text) picture.texts.push_back(op.text);
    }
    return picture;
}

// Guards the report as the painter's seam: drawn whole after every tick, over a long game with
// turns, bites through the body and foods of both colours, every cell whose picture changed from
// one tick to the next is one the report names, and the top line's texts change exactly when it
// says so.
TEST_F(FieldPainterTest, EveryChangedCellOfTheFieldIsReported) {
    settings.passWalls = 1;
    settings.passSelf = 1;
    start(kThreeRightwards, {100, 100}, 1);
    std::vector<int> script;
    script.reserve(3000);
    for (int i = 0; i < 3000; ++i) script.push_back((i * 7919) % 61);
    random.script.assign(script.begin(), script.end());
    const Direction turns[] = {Direction::Down, Direction::Left, Direction::Up, Direction::Right};
    Picture before;
    int red = 0;
    int yellow = 0;
    for (int t = 0; t < 1500; ++t) {
        if (t % 5 == 0) game.steer(turns[(t / 5) % 4]);
        if (t % 9 == 0) {  // the food right ahead, now and then
            dataForLaying(game).food().x =
                (game.data().head().x + 10 * game.data().head().dx + 600) % 600;
            dataForLaying(game).food().y =
                (game.data().head().y + 10 * game.data().head().dy + 600) % 600;
        }
        const TickReport report = game.advance();
        canvas.clear();
        wholeField.drawTick(game.data(), report);
        const Picture after = pictureOf(canvas);
        red += report.ateRed;
        yellow += report.ateYellow;
        // A tick after the food was put elsewhere by hand starts from another picture.
        if (t % 9 != 0) {
            const std::set<std::pair<int, int>> named = {{report.newHead.x, report.newHead.y},
                                                         {report.behindHead.x, report.behindHead.y},
                                                         {report.oldTail.x, report.oldTail.y},
                                                         {report.newTail.x, report.newTail.y},
                                                         {report.foodBefore.x, report.foodBefore.y},
                                                         {report.foodAfter.x, report.foodAfter.y}};
            std::set<std::pair<int, int>> changed;
            for (const auto& [cell, sprite] : after.cells) {
                const auto found = before.cells.find(cell);
                if (found == before.cells.end() || found->second != sprite) changed.insert(cell);
            }
            for (const auto& [cell, sprite] : before.cells) {
                if (!after.cells.contains(cell)) changed.insert(cell);
            }
            for (const auto& cell : changed) {
                ASSERT_TRUE(named.contains(cell)) << "tick " << t << ": (" << cell.first << ", "
                                                  << cell.second << ") changed unreported";
            }
            ASSERT_EQ(before.texts != after.texts, report.scoreChanged || report.countdownChanged)
                << "tick " << t;
        }
        before = after;
    }
    EXPECT_GT(red, 10) << "the game ate foods of both colours along the way";
    EXPECT_GT(yellow, 2);
}

}  // namespace
}  // namespace coilix::testing
