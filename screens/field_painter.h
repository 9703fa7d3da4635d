#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/cells.h"
#include "game/game.h"
#include "game/snake_index.h"
#include "game/tick_report.h"
#include "platform/canvas.h"
#include "platform/resources.h"
#include "settings/settings_record.h"
#include "text/text_table.h"

namespace coilix {

// The sprite of segment i (1..snakeLength) as the snake stands at drawing time.
std::string_view segmentSprite(const GameData& game, int i);
// The sprite of segment i as a tick moved it: each segment is drawn by the move it made, which
// the record behind it holds after the tick, and the head looks at the food it moved towards.
std::string_view movedSegmentSprite(const GameData& game, int i, FieldCell foodBefore);
// "food_r" for a red food (value 1, or any value while morePoints is on), else "food_y".
std::string_view foodSprite(const GameData& game, const TSettings& settings);

// Draws the field's pieces onto the canvas.
class FieldPainter {
  public:
    FieldPainter(Canvas& canvas, Resources& resources, const TextTable& texts,
                 const TSettings& settings)
        : canvas_(canvas), resources_(resources), texts_(texts), settings_(settings) {}

    // The field after the game's last tick: only the cells it changed when the canvas holds the
    // picture of the tick before it, else the whole field.
    void paintTick(const Game& game, const TickReport& report);
    // The field after a tick: the whole field anew, the snake tail first, then the food and the
    // top line, leaving the font and the white brush the screens expect.
    void drawTick(const GameData& game, const TickReport& report);
    // The same picture, drawing only the cells the tick changed. Only when
    // canDrawChanges() says the canvas holds the picture the last tick left.
    void drawChanges(const GameData& game, const TickReport& report, const SnakeIndex& index);
    // Whether nothing but this painter's last tick drew on the canvas, and every cell the tick
    // changed lies on the grid the index knows.
    bool canDrawChanges(const TickReport& report, const SnakeIndex& index) const;
    // The whole field as it stands: frame, snake, food and score line.
    void drawField(const GameData& game);
    // A new game's field: the frame on the brush as it is, and the snake as it was laid.
    void drawNewField(const GameData& game);
    // Then its food and score line.
    void drawFoodAndScore(const GameData& game);
    void drawSegment(const GameData& game, int i);
    void drawFood(const GameData& game);
    // "SCORE:" and the score at (1, 1) in size 15, on the current brush.
    void drawScoreLine(const GameData& game);
    // Sets the font size the screens drawn after the field expect, which follows the surface's
    // height.
    void restoreFontSize();

  private:
    // A rectangle of the canvas, right and bottom exclusive.
    struct Area {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;

        bool empty() const { return right <= left || bottom <= top; }
        bool meets(const Area& other) const {
            return !empty() && !other.empty() && left < other.right && other.left < right &&
                   top < other.bottom && other.top < bottom;
        }
        Area unite(const Area& other) const {
            if (empty()) return other;
            if (other.empty()) return *this;
            return {std::min(left, other.left), std::min(top, other.top),
                    std::max(right, other.right), std::max(bottom, other.bottom)};
        }
    };
    Area textArea(int x, int y, const std::string& text);
    Area scoreArea(const std::string& score);
    Area countdownArea(const std::string& countdown);

    void drawSprite(std::string_view name, const TCell& cell);
    // The texts drawn over the field at the top, in size 15: the score line and the yellow
    // food's time left, empty when there is none.
    std::string scoreText(const GameData& game) const;
    std::string countdownText(const GameData& game) const;
    void drawTopTexts(const std::string& score, const std::string& countdown);
    // Notes what the canvas now holds, for the next tick.
    void drew(const std::string& score, const std::string& countdown);

    // The bitmaps drawn so far by the address of their name: the names are literals of the
    // sprite rules, so a tick finds each segment's bitmap without hashing its name.
    struct Known {
        const char* name;
        const Bitmap* bitmap;
    };
    std::array<Known, 40> known_{};
    std::size_t knownCount_ = 0;

    // What the last tick left on the canvas.
    std::uint64_t paintedTick_ = 0;  // the game's count of ticks at paintTick
    std::uint64_t drawnAt_ = 0;      // the canvas's count of changes after it
    bool drawn_ = false;
    int drawnWidth_ = 0;
    int drawnHeight_ = 0;
    std::string shownScore_;
    std::string shownCountdown_;
    Area shownScoreArea_;
    Area shownCountdownArea_;
    std::vector<FieldCell> changed_;  // the cells a tick paints anew, kept for its room

    Canvas& canvas_;
    Resources& resources_;
    const TextTable& texts_;
    const TSettings& settings_;
};

}  // namespace coilix
