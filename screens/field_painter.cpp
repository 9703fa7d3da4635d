/*
 * Draws the snake, the food and the texts at the top, either as a whole field or only where the
 * last tick changed it. paintTick() chooses: drawChanges() when the canvas still shows the
 * previous tick, drawTick() otherwise. Both finish in drew(), which records the canvas state and
 * texts that the next choice and the next partial drawing rest on. drawField() is the separate way
 * to draw a field outside a tick, and it picks body and tail sprites from different neighbours
 * than the tick drawings do.
 */
#include "screens/field_painter.h"

#include <algorithm>
#include <string>

#include "core/arith.h"
#include "text/lines.h"

namespace coilix {

namespace {

// Texts must be measured and drawn at this one size, or the recorded areas would not match the
// pixels.
constexpr int kScoreFontSize = 15;

bool sameDirection(const TCell& a, const TCell& b) {
    return a.dx == b.dx && a.dy == b.dy;
}

// A different sprite is used when the food lies exactly one cell ahead in the direction of travel.
// The last case takes whatever is left, which for a moving head is upwards.
std::string_view headSprite(const TCell& head, FieldCell food) {
    auto foodAt = [&](int x, int y) { return food.x == x && food.y == y; };
    if (head.dx == 1) return foodAt(head.x + kCellSize, head.y) ? "snake_or" : "snake_hr";
    if (head.dx == -1) return foodAt(head.x - kCellSize, head.y) ? "snake_ol" : "snake_hl";
    if (head.dy == 1) return foodAt(head.x, head.y + kCellSize) ? "snake_od" : "snake_hd";
    return foodAt(head.x, head.y - kCellSize) ? "snake_ou" : "snake_hu";
}

// The bulge comes from the cell ahead, not from the segment itself. For corners, y grows
// downwards: a segment moving right came from the left, and if the one ahead moves down, the piece
// joins down and left, "snake_dl".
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

// Cells count from 1 at the head. The head test comes first, so a snake of length 1 is drawn as a
// head and not as a tail.
std::string_view segmentSprite(const GameData& game, int i) {
    if (i == 1) return headSprite(game.head(), fieldCellOf(game.food()));
    const TCell& ahead = game.cells[static_cast<std::size_t>(i) - 1];
    if (i == game.snakeLength) return tailSprite(ahead);
    return bodySprite(game.cells[static_cast<std::size_t>(i)], ahead);
}

// Looks one cell further back than segmentSprite(): for segment 3 of 5 it compares cells 4 and 3,
// not 3 and 2. The tail returns before cell i + 1 would be read beyond the snake. The head is
// judged by where the food lay before the tick.
std::string_view movedSegmentSprite(const GameData& game, int i, FieldCell foodBefore) {
    if (i == 1) return headSprite(game.head(), foodBefore);
    const TCell& ahead = game.cells[static_cast<std::size_t>(i)];
    if (i == game.snakeLength) return tailSprite(ahead);
    return bodySprite(game.cells[static_cast<std::size_t>(i) + 1], ahead);
}

// Food of value 1, and any food with morePoints on, gets "food_r"; countdownText() is empty in
// both cases.
std::string_view foodSprite(const GameData& game, const TSettings& settings) {
    return game.foodValue() == 1 || isOn(settings.morePoints) ? "food_r" : "food_y";
}

void FieldPainter::drawSprite(std::string_view name, const TCell& cell) {
    for (std::size_t k = 0; k < knownCount_; ++k) {
        // Compares addresses, not characters, which is quick but needs names that live as long as
        // the painter, such as the literals used here. Equal names at two addresses merely take
        // two entries.
        if (known_[k].name == name.data()) return canvas_.draw(cell.x, cell.y, *known_[k].bitmap);
    }
    const Bitmap& bitmap = resources_.bitmap(name);
    // Once the table is full, further names are looked up in the resources at each drawing. The
    // entry keeps a pointer, so the bitmap has to stay where it is.
    if (knownCount_ < known_.size()) known_[knownCount_++] = Known{name.data(), &bitmap};
    canvas_.draw(cell.x, cell.y, bitmap);
}

void FieldPainter::drawTick(const GameData& game, const TickReport& report) {
    const int w = canvas_.width();
    const int h = canvas_.height();
    canvas_.fillWhite(0, 0, kCellSize * (w / kCellSize), kCellSize * (h / kCellSize));
    // Runs from tail to head, so that where segments share a cell the one nearest the head ends on
    // top, as drawChanges() gets from topmost().
    for (int i = game.snakeLength; i >= 1; --i) {
        drawSprite(movedSegmentSprite(game, i, report.foodBefore),
                   game.cells[static_cast<std::size_t>(i)]);
    }
    drawFood(game);
    const std::string score = scoreText(game);
    const std::string countdown = countdownText(game);
    shownScoreArea_ = scoreArea(score);
    shownCountdownArea_ = countdownArea(countdown);
    drawTopTexts(score, countdown);
    drew(score, countdown);
}

// Where a text at (x, y) may colour pixels: its box and the margin glyphs may reach past it,
// the same margin the canvas allows for.
FieldPainter::Area FieldPainter::textArea(int x, int y, const std::string& text) {
    if (text.empty()) return {};
    const int height = canvas_.textHeight(text);
    const int margin = height / 4 + 1;
    // A text at (1, 1), 60 wide and 23 high, has margin 6 and covers (-5, -5) to (67, 30). Edges
    // can be negative, so drawChanges() clamps them.
    return {x - margin, y - margin, x + canvas_.textWidth(text) + margin, y + height + margin};
}

FieldPainter::Area FieldPainter::scoreArea(const std::string& score) {
    // The size has to be set before measuring; drawTopTexts() later restores the usual one.
    canvas_.setFontSize(kScoreFontSize);
    return textArea(1, 1, score);
}

FieldPainter::Area FieldPainter::countdownArea(const std::string& countdown) {
    canvas_.setFontSize(kScoreFontSize);
    // This position must stay the same as in drawTopTexts(), or the wrong cells would be repainted
    // under the countdown.
    return textArea(canvas_.width() - canvas_.textWidth(countdown), canvas_.height() / 600,
                    countdown);
}

// Partial drawing needs an untouched canvas of the same size and works by whole grid cells, so a
// segment or changed cell off the grid calls for the full drawing.
bool FieldPainter::canDrawChanges(const TickReport& report, const SnakeIndex& index) const {
    if (!drawn_ || canvas_.changes() != drawnAt_ || canvas_.width() != drawnWidth_ ||
        canvas_.height() != drawnHeight_ || index.offGrid() != 0) {
        return false;
    }
    for (const FieldCell& cell : report.changedCells()) {
        if (!index.onGrid(cell)) return false;
    }
    return true;
}

// Each cell the tick changed is painted as the whole field's drawing leaves it: white, the
// segment nearest the head that covers it, the food. A text at the top is drawn over what lies
// under it, so when a cell under it is painted anew, or the text changes, the text is drawn
// again with every cell under it (and so is the other text, where one of those lies under it).
// A text that reaches past the cleared field (the strip a field of no whole number of cells
// leaves) is drawn again every tick, as the whole field's drawing does there.
void FieldPainter::drawChanges(const GameData& game, const TickReport& report,
                               const SnakeIndex& index) {
    const int w = canvas_.width();
    const int h = canvas_.height();
    const Area field{0, 0, kCellSize * (w / kCellSize), kCellSize * (h / kCellSize)};
    const Area strips[] = {{field.right, 0, w, h}, {0, field.bottom, w, h}};

    const std::string score = scoreText(game);
    const std::string countdown = countdownText(game);
    struct Text {
        Area area;  // as it was and as it is
        bool dirty;
        bool added = false;
    };
    const Area scoreArea = score == shownScore_ ? shownScoreArea_ : this->scoreArea(score);
    const Area countdownArea =
        countdown == shownCountdown_ ? shownCountdownArea_ : this->countdownArea(countdown);
    // The old and new areas are joined so that leftovers are wiped too: the countdown is set
    // against the right edge, so going from "10" to "9" uncovers pixels on its left.
    Text texts[] = {
        {shownScoreArea_.unite(scoreArea), score != shownScore_},
        {shownCountdownArea_.unite(countdownArea), countdown != shownCountdown_},
    };
    for (Text& text : texts) {
        for (const Area& strip : strips) text.dirty = text.dirty || text.area.meets(strip);
    }

    changed_.clear();
    auto add = [this](FieldCell cell) {
        if (std::find(changed_.begin(), changed_.end(), cell) == changed_.end()) {
            changed_.push_back(cell);
        }
    };
    for (const FieldCell& cell : report.changedCells()) {
        add(cell);
    }
    // Repeats because redrawing one text adds cells that may lie under the other. Each text adds
    // its cells once, so the loop ends after at most three passes.
    for (bool grown = true; grown;) {
        grown = false;
        for (Text& text : texts) {
            if (!text.dirty) {
                for (std::size_t k = 0; k < changed_.size() && !text.dirty; ++k) {
                    const FieldCell& cell = changed_[k];
                    text.dirty =
                        text.area.meets({cell.x, cell.y, cell.x + kCellSize, cell.y + kCellSize});
                }
            }
            if (text.dirty && !text.added) {
                text.added = grown = true;
                // Rounds down to the start of a cell, so that the added cells match the grid that
                // index.topmost() is asked about.
                const int left = std::max(text.area.left, 0) / kCellSize * kCellSize;
                const int top = std::max(text.area.top, 0) / kCellSize * kCellSize;
                for (int y = top; y < std::min(text.area.bottom, field.bottom); y += kCellSize) {
                    for (int x = left; x < std::min(text.area.right, field.right); x += kCellSize) {
                        add(FieldCell{x, y});
                    }
                }
            }
        }
    }

    // A sprite covers its cell whole, so only a cell no segment covers is whitened.
    for (const FieldCell& cell : changed_) {
        // Zero means that no segment covers the cell.
        const int i = index.topmost(cell);
        if (i == 0) {
            canvas_.fillWhite(cell.x, cell.y, cell.x + kCellSize, cell.y + kCellSize);
        } else {
            drawSprite(movedSegmentSprite(game, i, report.foodBefore),
                       game.cells[static_cast<std::size_t>(i)]);
        }
    }
    // Must follow the cells, which may have whitened the food's place, and precede the texts,
    // which lie on top.
    drawFood(game);
    // An empty string makes drawTopTexts() skip a text whose pixels are still intact.
    drawTopTexts(texts[0].dirty ? score : std::string(),
                 texts[1].dirty ? countdown : std::string());
    shownScoreArea_ = scoreArea;
    shownCountdownArea_ = countdownArea;
    drew(score, countdown);
}

std::string FieldPainter::scoreText(const GameData& game) const {
    return texts_.text(settings_.language, line::ScoreLabel) + std::to_string(game.score());
}

std::string FieldPainter::countdownText(const GameData& game) const {
    if (game.foodValue() <= 1 || isOn(settings_.morePoints)) return {};
    // A value of 95 shows 9, and values from 2 to 9 show 0.
    return std::to_string(game.foodValue() / 10);
}

void FieldPainter::drawTopTexts(const std::string& score, const std::string& countdown) {
    // The clear brush lets the cells under the letters show through; the white brush and usual
    // font size are put back for later drawing.
    canvas_.setBrushClear();
    canvas_.setFontSize(kScoreFontSize);
    if (!score.empty()) canvas_.textOut(1, 1, score);
    if (!countdown.empty()) {
        canvas_.textOut(canvas_.width() - canvas_.textWidth(countdown), canvas_.height() / 600,
                        countdown);
    }
    restoreFontSize();
    canvas_.setBrushColor(kWhite);
}

// Has to be called after the last drawing of a tick, since canDrawChanges() takes a different
// change count for someone else's drawing.
void FieldPainter::drew(const std::string& score, const std::string& countdown) {
    drawn_ = true;
    drawnAt_ = canvas_.changes();
    drawnWidth_ = canvas_.width();
    drawnHeight_ = canvas_.height();
    shownScore_ = score;
    shownCountdown_ = countdown;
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

void FieldPainter::paintTick(const Game& game, const TickReport& report) {
    // A tick run without being painted, or a snake changed by anything but the tick, leaves
    // the canvas behind the game.
    const bool follows = game.ticks() == paintedTick_ + 1 && game.snakeFollowedLastTick();
    if (follows && canDrawChanges(report, game.index())) {
        drawChanges(game.data(), report, game.index());
    } else {
        drawTick(game.data(), report);
    }
    // Set after both ways of drawing, so one full drawing is enough to catch up: with tick 41
    // painted and the game at 43, all is drawn, and 44 can be partial again.
    paintedTick_ = game.ticks();
}

void FieldPainter::drawField(const GameData& game) {
    canvas_.setBrushColor(kWhite);
    drawNewField(game);
    drawFoodAndScore(game);
}

// Leaves the brush to the caller; drawField() sets it white so that the rectangle clears the
// field.
void FieldPainter::drawNewField(const GameData& game) {
    const int w = canvas_.width();
    const int h = canvas_.height();
    restoreFontSize();
    canvas_.rectangle(0, 0, kCellSize * (w / kCellSize), kCellSize * (h / kCellSize));
    for (int i = 1; i <= game.snakeLength; ++i) drawSegment(game, i);
}

// Sets the brush itself, so it does not depend on drawNewField() having run just before.
// drawScoreLine() leaves the small font selected, hence the restore at the end.
void FieldPainter::drawFoodAndScore(const GameData& game) {
    drawFood(game);
    canvas_.setBrushColor(kWhite);
    drawScoreLine(game);
    restoreFontSize();
}

void FieldPainter::restoreFontSize() {
    // The size the canvas is left with between drawings: 70 at a height of 600.
    canvas_.setFontSize(roundDiv(7 * canvas_.height(), 60));
}

}  // namespace coilix
