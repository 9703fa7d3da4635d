// Which sprite each segment of the snake shows.

#include <gtest/gtest.h>

#include "screens/field_painter.h"

namespace coilix {
namespace {

struct Dir {
    int dx, dy;
};
// NOLINTNEXTLINE(readability-identifier-naming): one letter a direction, for the tables below.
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
    const char* plain;
    const char* bulged;  // the same piece carrying a swallowed food
};

// Catches a wrong piece of the body: every straight piece and every corner, entered from either
// side, plain and with the bulge of a swallowed food.
TEST(SpriteChoice, BodySegmentJoinsWhereItCameFromAndWhereTheBodyGoes) {
    const BodyCase cases[] = {
        {R, R, "snake_hor", "snake_horf"}, {L, L, "snake_hor", "snake_horf"},
        {U, U, "snake_ver", "snake_verf"}, {D, D, "snake_ver", "snake_verf"},
        {R, D, "snake_dl", "snake_dlf"},   {U, L, "snake_dl", "snake_dlf"},
        {R, U, "snake_ul", "snake_ulf"},   {D, L, "snake_ul", "snake_ulf"},
        {L, D, "snake_dr", "snake_drf"},   {U, R, "snake_dr", "snake_drf"},
        {L, U, "snake_ur", "snake_urf"},   {D, R, "snake_ur", "snake_urf"},
    };
    for (const BodyCase& c : cases) {
        for (const bool bulge : {false, true}) {
            const GameData g = snakeOf(c.ahead, c.segment, R, bulge ? 1 : 0);
            EXPECT_EQ(segmentSprite(g, 2), std::string_view(bulge ? c.bulged : c.plain))
                << "segment (" << c.segment.dx << "," << c.segment.dy << ") ahead (" << c.ahead.dx
                << "," << c.ahead.dy << ") bulge " << bulge;
        }
    }
}

// Catches a change to the pieces of a body that doubles back on itself, which play never
// produces but a loaded game can hold: they stay the corners the program has always drawn.
TEST(SpriteChoice, OppositeDirectionsShowAFixedCorner) {
    const std::tuple<Dir, Dir, const char*> cases[] = {
        {R, L, "snake_ul"}, {L, R, "snake_ur"}, {D, U, "snake_ul"}, {U, D, "snake_dl"}};
    for (const auto& [segment, ahead, sprite] : cases) {
        EXPECT_EQ(segmentSprite(snakeOf(ahead, segment, R), 2), sprite)
            << "segment (" << segment.dx << "," << segment.dy << ")";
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
