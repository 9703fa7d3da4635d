#include "game/autopilot.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/arith.h"

namespace coilix {

namespace {

struct Move {
    int dx, dy;
};
// The order in which the moves are tried.
constexpr Move kMoves[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Which of the moves, in the order of kMoves, would take the head out of the W x H field.
std::array<bool, 4> leavesField(const TCell& head, int width, int height) {
    const bool right = head.x + kCellSize > width - kCellSize;
    const bool left = head.x - kCellSize < 0;
    const bool down = head.y + kCellSize > height - kCellSize;
    const bool up = head.y - kCellSize < 0;
    return {right, left, down, up};
}

constexpr std::int64_t kNoStamp = std::numeric_limits<std::int64_t>::min();

// Of the open moves, the one that leads nearest to the food (Manhattan distance; the first of
// equals); none open leaves the direction as it is.
void steerToFood(GameData& data, const bool open[4]) {
    const TCell head = data.head();
    const TCell& food = data.food();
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

}  // namespace

void autopilot2(GameData& data, int width, int height) {
    const TCell& head = data.head();
    // freeRight, freeLeft, freeDown, freeUp, in the order of kMoves.
    bool open[4] = {true, true, true, true};
    const std::array<bool, 4> outside = leavesField(head, width, height);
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
    steerToFood(data, open);
}

void autopilot2(GameData& data, int width, int height, const SnakeIndex& index) {
    // Off the grid the index does not know every segment.
    if (index.offGrid() != 0) return autopilot2(data, width, height);
    const TCell& head = data.head();
    const std::array<bool, 4> outside = leavesField(head, width, height);
    // The segments on each neighbour cell, nearest the head first; none off the grid.
    std::int64_t walk[4];
    bool open[4] = {true, true, true, true};
    for (int m = 0; m < 4; ++m) {
        const FieldCell beside{head.x + kCellSize * kMoves[m].dx,
                               head.y + kCellSize * kMoves[m].dy};
        walk[m] = index.onGrid(beside) ? index.firstStamp(beside) : kNoStamp;
        if (data.snakeLength >= 1 && (outside[m] || index.live(walk[m]))) open[m] = false;
    }
    // The segments from the third on that lie beside the head, in the order of the body: each
    // closes the move along its own direction, while at least two moves are open.
    for (;;) {
        int next = -1;
        for (int m = 0; m < 4; ++m) {
            if (index.live(walk[m]) && (next < 0 || walk[m] > walk[next])) next = m;
        }
        if (next < 0) break;
        const int i = index.segmentOf(walk[next]);
        walk[next] = index.nextStamp(walk[next]);
        if (i < 3) continue;
        if (open[0] + open[1] + open[2] + open[3] < 2) break;
        const TCell& c = data.cells[static_cast<std::size_t>(i)];
        for (int m = 0; m < 4; ++m) {
            if (kMoves[m].dx == c.dx && kMoves[m].dy == c.dy) open[m] = false;
        }
    }
    steerToFood(data, open);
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
