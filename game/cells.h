#pragma once

#include <cstdint>
#include <string>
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

// The data of a game. cells[0] is the food, cells[1..snakeLength] the snake, head first, and
// cells[snakeLength + 1] the copy of the tail's last move that growth turns into a new tail.
struct GameData {
    std::vector<TCell> cells;
    std::int32_t snakeLength = 0;
    std::int32_t gameState = 0;  // 0 no game, 1 running, 2 paused
    std::uint8_t turnTaken = 0;
    std::int32_t nameEntryPending = 0;
    std::string playerName;

    std::int32_t& score() { return cells[0].mealX; }
    std::int32_t score() const { return cells[0].mealX; }
    std::int32_t& foodValue() { return cells[0].mealY; }
    std::int32_t foodValue() const { return cells[0].mealY; }
    TCell& food() { return cells[0]; }
    const TCell& food() const { return cells[0]; }
    TCell& head() { return cells[1]; }
    const TCell& head() const { return cells[1]; }

    // Makes room for `length` segments and the record past the tail. The table starts with room
    // for every cell of the field; only a snake that runs through itself can need more.
    void reserveSnake(int length) {
        const std::size_t needed = static_cast<std::size_t>(length) + 2;
        if (cells.size() < needed) cells.resize(needed);
    }
};

enum GameStates : std::int32_t { kNoGame = 0, kRunning = 1, kPaused = 2 };

}  // namespace coilix
