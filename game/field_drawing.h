#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "game/cells.h"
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

    // The field after a tick: the whole field anew, the snake tail first, then the food and the
    // top line, leaving the font and the white brush the screens expect.
    void drawTick(const GameData& game, const TickReport& report);
    void drawSegment(const GameData& game, int i);
    void drawFood(const GameData& game);
    // "SCORE:" and the score at (1, 1) in size 15, on the current brush.
    void drawScoreLine(const GameData& game);
    // The font size the screens drawn after the field expect: Round(7 * H / 60).
    void restoreFontSize();

  private:
    void drawSprite(std::string_view name, const TCell& cell);

    // The bitmaps drawn so far by the address of their name: the names are literals of the
    // sprite rules, so a tick finds each segment's bitmap without hashing its name.
    struct Known {
        const char* name;
        const Bitmap* bitmap;
    };
    std::array<Known, 40> known_{};
    std::size_t knownCount_ = 0;

    Canvas& canvas_;
    Resources& resources_;
    const TextTable& texts_;
    const TSettings& settings_;
};

}  // namespace coilix
