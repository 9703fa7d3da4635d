#pragma once

#include <array>
#include <cstdint>

#include "game/cells.h"

namespace coilix {

// A cell of the field by the pixel coordinates of its top-left corner.
struct FieldCell {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const FieldCell&) const = default;
};

inline FieldCell fieldCellOf(const TCell& cell) {
    return FieldCell{cell.x, cell.y};
}

// What one tick did: the events of the rules, and the cells whose picture it changed. The body
// between the head and the tail keeps its picture from tick to tick: each segment moves into the
// cell of the one ahead and takes over its direction and bulge.
struct TickReport {
    bool grew = false;       // the food that reached the tail became a new tail
    bool ateRed = false;     // the head ate a red food (any food while morePoints is on)
    bool ateYellow = false;  // the head ate a yellow food, worth 10
    bool collided = false;   // the head left the field or bit the body: the game ends

    FieldCell newHead;     // where the head went
    FieldCell behindHead;  // the segment behind it, where the head was
    FieldCell oldTail;     // the cell the tail left: empty now unless a new tail took it
    FieldCell newTail;     // the tail now
    FieldCell foodBefore;  // the food as the snake moved: the head's open mouth looks at it
    FieldCell foodAfter;   // the food now, eaten and placed anew or timed out as a red one

    bool scoreChanged = false;      // the "SCORE:" line shows another number
    bool countdownChanged = false;  // the yellow food's time left at the top right changed

    // The cells above, whose picture the tick may have changed.
    std::array<FieldCell, 6> changedCells() const {
        return {newHead, behindHead, oldTail, newTail, foodBefore, foodAfter};
    }

    bool operator==(const TickReport&) const = default;
};

}  // namespace coilix
