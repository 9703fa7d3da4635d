#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace coilix {

// One record of the cell table: a snake segment, or at index 0 the food. Positions are the
// pixel coordinates of a 10 x 10 cell's top-left corner. The same 28 bytes are a record of
// Game.bin.
struct TCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t fed = 0;    // 1 while the segment carries a swallowed food
    std::int32_t mealX = 0;  // where that food was eaten; for the food record: the score
    std::int32_t mealY = 0;  // for the food record: the food's value

    bool operator==(const TCell&) const = default;
};

inline constexpr int kCellSize = 10;

// Columns times rows of a W x H field.
inline int fieldCells(int width, int height) {
    return (width / kCellSize) * (height / kCellSize);
}

// The cell table: [0] the food, [1..length] the snake head first, and the record past the tail.
// The snake is kept in a ring, so that a tick moves it by turning the ring one step: the head
// gets a new record and every segment keeps its own, one index further down. A tick thus costs
// the same however long the snake is.
class CellTable {
  public:
    CellTable() = default;
    CellTable(std::vector<TCell> cells) { *this = std::move(cells); }  // NOLINT: a table is cells
    // [0] becomes the food, the rest the snake in order.
    CellTable& operator=(std::vector<TCell> cells) {
        food_ = cells.empty() ? TCell{} : cells.front();
        if (!cells.empty()) cells.erase(cells.begin());
        ring_ = std::move(cells);
        start_ = 0;
        ++generation_;
        return *this;
    }

    TCell& operator[](std::size_t i) { return i == 0 ? food_ : ring_[slot(i)]; }
    const TCell& operator[](std::size_t i) const { return i == 0 ? food_ : ring_[slot(i)]; }
    std::size_t size() const { return ring_.size() + 1; }
    std::size_t capacity() const { return ring_.capacity() + 1; }
    // Room for `count` records in all, the food included; the records keep their indices.
    void resize(std::size_t count) {
        std::vector<TCell> cells = slice(0, size());
        cells.resize(count < 1 ? 1 : count);
        *this = std::move(cells);
    }
    // Records [first, last) in order.
    std::vector<TCell> slice(std::size_t first, std::size_t last) const {
        std::vector<TCell> cells;
        cells.reserve(last > first ? last - first : 0);
        for (std::size_t i = first; i < last; ++i) cells.push_back((*this)[i]);
        return cells;
    }
    // Moves every record of the snake one index on; the last one comes round to [1].
    void rotate() { start_ = start_ == 0 ? ring_.size() - 1 : start_ - 1; }
    // Changes whenever the table is replaced or resized, rather than turned by a tick.
    std::uint64_t generation() const { return generation_; }

  private:
    std::size_t slot(std::size_t i) const {
        const std::size_t at = start_ + i - 1;
        return at >= ring_.size() ? at - ring_.size() : at;
    }

    TCell food_;
    std::vector<TCell> ring_;
    std::size_t start_ = 0;  // where [1] lies in the ring
    std::uint64_t generation_ = 0;
};

// Where a game stands.
enum class GameState { NoGame, Running, Paused };

// The data of a game. cells[0] is the food, cells[1..snakeLength] the snake, head first, and
// cells[snakeLength + 1] the copy of the tail's last move that growth turns into a new tail.
struct GameData {
    CellTable cells;
    std::int32_t snakeLength = 0;
    GameState gameState = GameState::NoGame;
    bool turnTaken = false;  // no more turns in this tick
    // The game's clock and the cells its head has moved; a saved game keeps them in
    // Settings.bin.
    std::int32_t seconds = 0;
    std::int32_t distance = 0;

    std::int32_t& score() { return cells[0].mealX; }
    std::int32_t score() const { return cells[0].mealX; }
    std::int32_t& foodValue() { return cells[0].mealY; }
    std::int32_t foodValue() const { return cells[0].mealY; }
    TCell& food() { return cells[0]; }
    const TCell& food() const { return cells[0]; }
    TCell& head() { return cells[1]; }
    const TCell& head() const { return cells[1]; }

    // Makes room for `length` segments, the record past the tail and the one a tick turns round
    // to the head. The table starts with room for every cell of the field; only a snake that
    // runs through itself can need more.
    void reserveSnake(int length) {
        const std::size_t needed = static_cast<std::size_t>(length) + 3;
        // By half again at least, so that a snake growing past the field seldom moves the table.
        if (cells.size() < needed) cells.resize(std::max(needed, cells.size() + cells.size() / 2));
    }
};

}  // namespace coilix
