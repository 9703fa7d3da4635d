#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "game/cells.h"
#include "game/tick_report.h"

namespace coilix {

// Where the snake lies on the field's grid of 10 x 10 cells: for each cell, the segment nearest
// the head that covers it, which is the one the whole field's drawing (tail first) leaves on top.
// A tick tells it the new head and whether the tail stayed, so that finding who covers a cell,
// or whether the head bit the body, never walks the snake.
//
// Each segment carries a stamp, the count of heads made before it: segment i of a snake whose
// head has stamp `clock` has stamp clock - i + 1, and a cell keeps the stamp of the last head
// that entered it. Segments off the grid (between cells, or outside the field) are only counted.
class SnakeIndex {
  public:
    // Reads the whole snake anew, for a field of width x height.
    void rebuild(const GameData& data, int width, int height);
    // Whether it still holds the snake as it last read or moved it, on a field of this size.
    bool describes(const GameData& data, int width, int height) const;
    // The snake has turned by one tick: a new head, and the tail left `oldTail` unless it grew.
    // Returns whether a segment behind the new head covers its cell; only meaningful when the
    // head is on the grid.
    bool moved(const GameData& data, FieldCell oldTail, bool grew);

    // A cell of the field's grid: a multiple of 10 in both directions, inside the field.
    bool onGrid(FieldCell cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x % kCellSize == 0 && cell.y % kCellSize == 0 &&
               cell.x / kCellSize < columns_ && cell.y / kCellSize < rows_;
    }
    // How many segments lie off the grid.
    int offGrid() const { return offGrid_; }
    // The segment (1..length) drawn last on a cell of the grid, or 0 where none lies.
    int topmost(FieldCell cell) const;
    // Every segment on a cell of the grid, nearest the head first: a walk from
    // firstStamp(cell) by nextStamp() while live(), each stamp being segment segmentOf(stamp).
    std::int64_t firstStamp(FieldCell cell) const { return stamps_[at(cell)]; }
    std::int64_t nextStamp(std::int64_t stamp) const {
        // Stamps fall along a walk, so that it always ends.
        const std::int64_t below = below_[slot(stamp)];
        return below < stamp ? below : std::numeric_limits<std::int64_t>::min();
    }
    bool live(std::int64_t stamp) const { return stamp >= tailStamp(); }
    int segmentOf(std::int64_t stamp) const { return static_cast<int>(clock_ - stamp + 1); }

  private:
    std::size_t at(FieldCell cell) const {
        return static_cast<std::size_t>(cell.y / kCellSize) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(cell.x / kCellSize);
    }
    // The oldest stamp still in the snake.
    std::int64_t tailStamp() const { return clock_ - length_ + 1; }
    // Where a live stamp keeps the stamp it covered on its cell.
    std::size_t slot(std::int64_t stamp) const {
        return static_cast<std::size_t>(stamp) % below_.size();
    }
    void enter(FieldCell cell, std::int64_t stamp);
    void remember(const GameData& data);

    int width_ = -1;
    int height_ = -1;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::int64_t> stamps_;  // per cell, row by row; below every stamp when empty
    std::vector<std::int64_t> below_;   // per live stamp, the one it covered on its cell
    std::int64_t clock_ = 0;            // the head's stamp
    std::int32_t length_ = 0;
    int offGrid_ = 0;
    // The snake as last read or moved, to notice when someone else changed it.
    FieldCell head_;
    FieldCell tail_;
    std::uint64_t generation_ = 0;
};

}  // namespace coilix
