// Which sprite each segment of the snake shows.

#include <gtest/gtest.h>

#include "game/field_drawing.h"

namespace coilix {
namespace {

struct Dir {
    int dx, dy;
};
constexpr Dir R{1, 0}, L{-1, 0}, D{0, 1}, U{0, -1};

// A three-segment snake where segment 2 moves `segment` and the head moves `ahead`.
GameData snakeOf(Dir head, Dir middle, Dir tail, int aheadFed = 0) {
    GameData g;
    g.cells.resize(5);
    g.snakeLength = 3;
    g.cells[1] = TCell{300, 300, head.dx, head.dy, aheadFed, 0, 0};
    g.cells[2] = TCell{290, 300, middle.dx, middle.dy, 0, 0, 0};
    g.cells[3] = TCell{280, 300, tail.dx, tail.dy, 0, 0, 0};
    g.cells[0] = TCell{0, 0, 0, 0, 0, 0, 1};
    return g;
}

struct BodyCase {
    Dir segment, ahead;
    bool bulge;
    const char* sprite;
};

// Guards the body table: straight pieces, the eight corners, the bulge variants and the pairs
// the table does not list (opposite directions).
TEST(SpriteChoice, BodySegmentJoinsWhereItCameFromAndWhereTheBodyGoes) {
    const BodyCase cases[] = {
        {R, R, false, "snake_hor"}, {L, L, false, "snake_hor"}, {U, U, false, "snake_ver"},
        {D, D, false, "snake_ver"}, {R, D, false, "snake_dl"},  {R, U, false, "snake_ul"},
        {L, D, false, "snake_dr"},  {L, U, false, "snake_ur"},  {D, R, false, "snake_ur"},
        {D, L, false, "snake_ul"},  {U, R, false, "snake_dr"},  {U, L, false, "snake_dl"},
        {R, R, true, "snake_horf"}, {D, D, true, "snake_verf"}, {R, D, true, "snake_dlf"},
        {L, D, true, "snake_drf"},  {L, U, true, "snake_urf"},  {D, L, true, "snake_ulf"},
        {R, L, false, "snake_ul"},  {L, R, false, "snake_ur"},  {D, U, false, "snake_ul"},
        {U, D, false, "snake_dl"},
    };
    for (const BodyCase& c : cases) {
        const GameData g = snakeOf(c.ahead, c.segment, R, c.bulge ? 1 : 0);
        EXPECT_EQ(segmentSprite(g, 2), c.sprite)
            << "segment (" << c.segment.dx << "," << c.segment.dy << ") ahead (" << c.ahead.dx
            << "," << c.ahead.dy << ") bulge " << c.bulge;
    }
}

// Guards the head's open mouth: only the plain next cell in the direction of travel counts.
TEST(SpriteChoice, HeadOpensItsMouthOnlyWhenTheFoodIsStraightAhead) {
    struct HeadCase {
        Dir head;
        int foodX, foodY;
        const char* sprite;
    } cases[] = {
        {R, 310, 300, "snake_or"}, {R, 300, 310, "snake_hr"}, {R, 320, 300, "snake_hr"},
        {L, 290, 300, "snake_ol"}, {L, 310, 300, "snake_hl"}, {D, 300, 310, "snake_od"},
        {D, 300, 290, "snake_hd"}, {U, 300, 290, "snake_ou"}, {U, 300, 280, "snake_hu"},
    };
    for (const HeadCase& c : cases) {
        GameData g = snakeOf(c.head, R, R);
        g.food().x = c.foodX;
        g.food().y = c.foodY;
        EXPECT_EQ(segmentSprite(g, 1), c.sprite) << c.foodX << "," << c.foodY;
    }
}

// Guards the tail: its point faces away from the segment ahead, whatever the tail's own move.
TEST(SpriteChoice, TailPointsAwayFromTheSegmentAhead) {
    const std::pair<Dir, const char*> cases[] = {
        {R, "snake_el"}, {L, "snake_er"}, {D, "snake_eu"}, {U, "snake_ed"}};
    for (const auto& [ahead, sprite] : cases) {
        EXPECT_EQ(segmentSprite(snakeOf(R, ahead, U), 3), sprite);
    }
}

// Guards the food colours, including a value of 0 left over from "More points for food".
TEST(SpriteChoice, FoodIsRedForValueOneOrMorePointsElseYellow) {
    GameData g = snakeOf(R, R, R);
    TSettings s;
    const std::tuple<int, int, const char*> cases[] = {
        {1, 0, "food_r"}, {60, 0, "food_y"}, {0, 0, "food_y"}, {60, 1, "food_r"}, {0, 1, "food_r"}};
    for (const auto& [value, morePoints, sprite] : cases) {
        g.foodValue() = value;
        s.morePoints = static_cast<std::uint8_t>(morePoints);
        EXPECT_EQ(foodSprite(g, s), sprite) << value << " " << morePoints;
    }
}

}  // namespace
}  // namespace coilix
