/*
 * Picks a sprite name for the food and each snake segment from the directions and fed marks in the
 * cell table, then paints its bitmap at the cell's pixel position. The snake is read in two ways:
 * as it stands, from a segment and the record ahead, or just after a tick, from a segment's own
 * record and the one behind. Redrawing after a tick uses the second way, drawing a single segment
 * the first.
 */
#include "game/field_drawing.h"

#include <string>

#include "core/arith.h"
#include "text/lines.h"

namespace coilix {

namespace {

constexpr int kScoreFontSize = 15;

bool sameDirection(const TCell& a, const TCell& b) {
    return a.dx == b.dx && a.dy == b.dy;
}

// Food exactly one cell ahead changes the sprite: a head at (100, 50) with dx 1 and food at (110,
// 50) gives "snake_or". Up is the fallback.
std::string_view headSprite(const TCell& head, FieldCell food) {
    auto foodAt = [&](int x, int y) { return food.x == x && food.y == y; };
    if (head.dx == 1) return foodAt(head.x + kCellSize, head.y) ? "snake_or" : "snake_hr";
    if (head.dx == -1) return foodAt(head.x - kCellSize, head.y) ? "snake_ol" : "snake_hl";
    if (head.dy == 1) return foodAt(head.x, head.y + kCellSize) ? "snake_od" : "snake_hd";
    return foodAt(head.x, head.y - kCellSize) ? "snake_ou" : "snake_hu";
}

// Both ways round a corner share a sprite: right then down, and up then left, join the left and
// bottom sides as "snake_dl". Straight runs are sorted out first because the branches below take a
// turn for granted.
std::string_view bodySprite(const TCell& segment, const TCell& ahead) {
    const bool bulge = ahead.fed == 1;
    if (sameDirection(segment, ahead)) {
        if (segment.dx == 0) return bulge ? "snake_verf" : "snake_ver";
        return bulge ? "snake_horf" : "snake_hor";
    }
    // A corner joins the side the segment came from with the side the body goes on to.
    if (segment.dx == 1) {
        if (ahead.dy == 1) return bulge ? "snake_dlf" : "snake_dl";
        return bulge ? "snake_ulf" : "snake_ul";
    }
    if (segment.dx == -1) {
        if (ahead.dy == 1) return bulge ? "snake_drf" : "snake_dr";
        return bulge ? "snake_urf" : "snake_ur";
    }
    if (segment.dy == 1) {
        if (ahead.dx == 1) return bulge ? "snake_urf" : "snake_ur";
        return bulge ? "snake_ulf" : "snake_ul";
    }
    if (ahead.dx == 1) return bulge ? "snake_drf" : "snake_dr";
    return bulge ? "snake_dlf" : "snake_dl";
}

std::string_view tailSprite(const TCell& ahead) {
    if (ahead.dx == 1) return "snake_el";
    if (ahead.dx == -1) return "snake_er";
    if (ahead.dy == 1) return "snake_eu";
    return "snake_ed";
}

}  // namespace

std::string_view segmentSprite(const GameData& game, int i) {
    // Tested first, since for i = 1 the record ahead would be the food's.
    if (i == 1) return headSprite(game.head(), fieldCellOf(game.food()));
    const TCell& ahead = game.cells[static_cast<std::size_t>(i) - 1];
    if (i == game.snakeLength) return tailSprite(ahead);
    return bodySprite(game.cells[static_cast<std::size_t>(i)], ahead);
}

std::string_view movedSegmentSprite(const GameData& game, int i, FieldCell foodBefore) {
    if (i == 1) return headSprite(game.head(), foodBefore);
    // After the tick's rotation record i + 1 holds the move into this cell and record i the
    // direction out of it.
    const TCell& ahead = game.cells[static_cast<std::size_t>(i)];
    if (i == game.snakeLength) return tailSprite(ahead);
    return bodySprite(game.cells[static_cast<std::size_t>(i) + 1], ahead);
}

std::string_view foodSprite(const GameData& game, const TSettings& settings) {
    return game.foodValue() == 1 || isOn(settings.morePoints) ? "food_r" : "food_y";
}

void FieldPainter::drawSprite(std::string_view name, const TCell& cell) {
    // Compares addresses, not text, so names must be string literals. Once the table is full,
    // further names are looked up each time.
    for (std::size_t k = 0; k < knownCount_; ++k) {
        if (known_[k].name == name.data()) return canvas_.draw(cell.x, cell.y, *known_[k].bitmap);
    }
    const Bitmap& bitmap = resources_.bitmap(name);
    if (knownCount_ < known_.size()) known_[knownCount_++] = Known{name.data(), &bitmap};
    canvas_.draw(cell.x, cell.y, bitmap);
}

void FieldPainter::drawTick(const GameData& game, const TickReport& report) {
    const int W = canvas_.width();
    const int H = canvas_.height();
    canvas_.fillWhite(0, 0, kCellSize * (W / kCellSize), kCellSize * (H / kCellSize));
    // Tail first, so that the head ends up on top where segments share a cell.
    for (int i = game.snakeLength; i >= 1; --i) {
        drawSprite(movedSegmentSprite(game, i, report.foodBefore),
                   game.cells[static_cast<std::size_t>(i)]);
    }
    drawFood(game);
    canvas_.setBrushClear();
    drawScoreLine(game);
    // Measured and drawn while the score line's font is still set. A value of 57 shows as 5.
    if (game.foodValue() > 1 && !isOn(settings_.morePoints)) {
        const std::string countdown = std::to_string(game.foodValue() / 10);
        canvas_.textOut(W - canvas_.textWidth(countdown), H / 600, countdown);
    }
    restoreFontSize();
    canvas_.setBrushColor(kWhite);
}

void FieldPainter::drawSegment(const GameData& game, int i) {
    drawSprite(segmentSprite(game, i), game.cells[static_cast<std::size_t>(i)]);
}

void FieldPainter::drawFood(const GameData& game) {
    drawSprite(foodSprite(game, settings_), game.food());
}

void FieldPainter::drawScoreLine(const GameData& game) {
    canvas_.setFontSize(kScoreFontSize);
    canvas_.textOut(
        1, 1, texts_.text(settings_.language, line::ScoreLabel) + std::to_string(game.score()));
}

void FieldPainter::restoreFontSize() {
    canvas_.setFontSize(roundDiv(7 * canvas_.height(), 60));
}

}  // namespace coilix
