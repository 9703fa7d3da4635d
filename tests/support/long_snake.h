#pragma once

// A snake of any length as a game with walls and body passable leaves it, for the tests and the
// benchmarks.

#include <array>
#include <utility>
#include <vector>

#include "game/cells.h"
#include "game/tick_report.h"

namespace coilix::testing {

// A snake given head first, each segment {x, y, dx, dy}.
using LaidSnake = std::vector<std::array<int, 4>>;

// Lays a game in `g`: the snake as given, with nothing swallowed, and a food of `foodValue`.
inline void layGame(GameData& g, const LaidSnake& snake, FieldCell food, int foodValue,
                    GameState state) {
    g.snakeLength = static_cast<int>(snake.size());
    g.reserveSnake(g.snakeLength);
    int i = 1;
    for (const auto& [x, y, dx, dy] : snake) {
        g.cells[static_cast<std::size_t>(i++)] = TCell{x, y, dx, dy, 0, 0, 0};
    }
    g.food() = TCell{food.x, food.y, 0, 0, 0, 0, foodValue};
    g.gameState = state;
}

// Lays `length` segments along the field's closed serpentine: the rows run right and left in
// turn, and the last row leads down through the wall into the first. Every segment lies one move
// behind the one ahead, so the snake is one a game could have grown. The field must hold whole
// cells and an even number of rows, for the serpentine to close.
inline void laySerpentine(GameData& g, int width, int height, int length) {
    const int columns = width / kCellSize;
    const int rows = height / kCellSize;
    std::vector<FieldCell> loop;
    for (int row = 0; row < rows; ++row) {
        for (int k = 0; k < columns; ++k) {
            loop.push_back({kCellSize * (row % 2 == 0 ? k : columns - 1 - k), kCellSize * row});
        }
    }
    const int size = static_cast<int>(loop.size());
    auto cellAt = [&](int at) { return loop[static_cast<std::size_t>(at % size)]; };
    g.snakeLength = length;
    g.reserveSnake(length);
    const int headAt = (length / size + 1) * size + 7;  // where on the loop the head lies
    for (int i = 1; i <= length; ++i) {
        const int at = headAt - i + 1;
        const FieldCell cell = cellAt(at);
        const FieldCell next = cellAt(at + 1);  // where this segment moves to
        const int dx = next.y != cell.y ? 0 : (next.x > cell.x ? 1 : -1);
        const int dy = next.y != cell.y ? 1 : 0;
        g.cells[static_cast<std::size_t>(i)] = TCell{cell.x, cell.y, dx, dy, 0, 0, 0};
    }
}

}  // namespace coilix::testing
