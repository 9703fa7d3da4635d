#include "game/snake_index.h"

#include <algorithm>
#include <limits>

namespace coilix {

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min();

}  // namespace

void SnakeIndex::rebuild(const GameData& data, int width, int height) {
    width_ = width;
    height_ = height;
    columns_ = width > 0 ? width / kCellSize : 0;
    rows_ = height > 0 ? height / kCellSize : 0;
    stamps_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), kNever);
    length_ = data.snakeLength;
    clock_ = length_;
    offGrid_ = 0;
    // Room for twice the snake, so that it grows a long way before the index is read anew.
    below_.assign(2 * static_cast<std::size_t>(std::max(length_, 1)) + 2, kNever);
    // Tail first, so that where segments share a cell the one nearest the head stays.
    for (std::int32_t i = length_; i >= 1; --i) {
        enter(fieldCellOf(data.cells[static_cast<std::size_t>(i)]), clock_ - i + 1);
    }
    remember(data);
}

bool SnakeIndex::describes(const GameData& data, int width, int height) const {
    return width == width_ && height == height_ && data.snakeLength == length_ &&
           data.cells.generation() == generation_ && fieldCellOf(data.head()) == head_ &&
           fieldCellOf(data.cells[static_cast<std::size_t>(length_)]) == tail_;
}

bool SnakeIndex::moved(const GameData& data, FieldCell oldTail, bool grew) {
    const FieldCell head = fieldCellOf(data.head());
    const std::int64_t under = onGrid(head) ? stamps_[at(head)] : kNever;
    if (!grew && !onGrid(oldTail)) --offGrid_;
    ++clock_;
    length_ = data.snakeLength;
    const bool onBody = under >= tailStamp();
    if (static_cast<std::size_t>(length_) >= below_.size()) {
        // The snake outgrew the room for its stamps: read it anew, with twice the room.
        rebuild(data, width_, height_);
    } else {
        enter(head, clock_);
        remember(data);
    }
    return onBody;
}

int SnakeIndex::topmost(FieldCell cell) const {
    const std::int64_t stamp = stamps_[at(cell)];
    if (stamp < tailStamp()) return 0;
    return static_cast<int>(clock_ - stamp + 1);
}

void SnakeIndex::enter(FieldCell cell, std::int64_t stamp) {
    if (onGrid(cell)) {
        below_[slot(stamp)] = stamps_[at(cell)];
        stamps_[at(cell)] = stamp;
    } else {
        ++offGrid_;
    }
}

void SnakeIndex::remember(const GameData& data) {
    head_ = fieldCellOf(data.head());
    tail_ = fieldCellOf(data.cells[static_cast<std::size_t>(length_)]);
    generation_ = data.cells.generation();
}

}  // namespace coilix
