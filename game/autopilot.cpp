#include "game/autopilot.h"

#include <cstdlib>

#include "core/arith.h"

namespace coilix {

namespace {

struct Move {
    int dx, dy;
};
// The order in which the moves are tried.
constexpr Move kMoves[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

void autopilot2(GameData& data, int width, int height) {
    const TCell& head = data.head();
    const TCell& food = data.food();
    // freeRight, freeLeft, freeDown, freeUp, in the order of kMoves.
    bool open[4] = {true, true, true, true};
    const bool outside[4] = {head.x + kCellSize > width - kCellSize,
                             head.x - kCellSize<0, head.y + kCellSize> height - kCellSize,
                             head.y - kCellSize < 0};
    auto onNeighbour = [&head](const TCell& c, const Move& m) {
        return c.x == head.x + kCellSize * m.dx && c.y == head.y + kCellSize * m.dy;
    };
    for (int i = 1; i <= data.snakeLength; ++i) {
        const TCell& c = data.cells[static_cast<std::size_t>(i)];
        for (int m = 0; m < 4; ++m) {
            if (onNeighbour(c, kMoves[m]) || outside[m]) open[m] = false;
        }
    }
    // Running beside the body: a segment next to the head closes the move along its own
    // direction, while at least two moves are open.
    for (int i = 3; i <= data.snakeLength; ++i) {
        const TCell& c = data.cells[static_cast<std::size_t>(i)];
        if (open[0] + open[1] + open[2] + open[3] < 2) break;
        for (const Move& neighbour : kMoves) {
            if (!onNeighbour(c, neighbour)) continue;
            for (int m = 0; m < 4; ++m) {
                if (kMoves[m].dx == c.dx && kMoves[m].dy == c.dy) open[m] = false;
            }
        }
    }
    int bestX = 99999, bestY = 99999;
    TCell& steered = data.head();
    for (int m = 0; m < 4; ++m) {
        const int distX = std::abs(head.x + kCellSize * kMoves[m].dx - food.x);
        const int distY = std::abs(head.y + kCellSize * kMoves[m].dy - food.y);
        if (open[m] && distX + distY < bestX + bestY) {
            bestX = distX;
            bestY = distY;
            steered.dx = kMoves[m].dx;
            steered.dy = kMoves[m].dy;
        }
    }
}

void autopilot1(GameData& data, int width, int height) {
    // The tour is closed only over an even number of columns: of an odd number the last one
    // stays out of it.
    const int columns = width / kCellSize;
    const int fw = kCellSize * (columns - columns % 2);
    const int fh = kCellSize * (height / kCellSize);
    TCell& head = data.head();
    const bool odd = roundDiv(head.x, kCellSize) % 2 != 0;
    auto turn = [&head](int dx, int dy) { head.dx = dx, head.dy = dy; };
    if (odd && head.y == 0) turn(0, 1);
    if (!odd && head.y == 0) turn(1, 0);
    if (odd && head.y == fh - 2 * kCellSize && head.x < fw - kCellSize) turn(1, 0);
    if (!odd && head.y == fh - 2 * kCellSize && head.x > 0) turn(0, -1);
    if (head.x == 0 && head.y == fh - kCellSize) turn(0, -1);
    if (head.x == fw - kCellSize && head.y == fh - kCellSize) turn(-1, 0);
}

}  // namespace coilix
