#include "game/game.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/arith.h"
#include "game/autopilot.h"

namespace coilix {

namespace {

// The score of a game won with the super-win cheat on.
constexpr std::int32_t kSuperWinScore = 9999999;

bool sameCell(const TCell& a, const TCell& b) {
    return a.x == b.x && a.y == b.y;
}

// The game's clock and distance come back with a saved game from Settings.bin, which may hold
// any value: they stop at the largest one rather than overflow.
void countOn(std::int32_t& counter) {
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

}  // namespace

Game::Game(const TSettings& settings, Random& random, int width, int height)
    : settings_(settings), random_(random) {
    setField(width, height);
}

bool Game::setField(int width, int height) {
    const bool shrank = width < width_ || height < height_;
    width_ = width;
    height_ = height;
    fitCellsToField();
    if (data_.gameState != GameState::NoGame) keepOnField();
    return shrank;
}

namespace {

// The whole cells by which the snake moves along one axis whose last cell starts at `last`, its
// segments spanning `low` to `high` with the head at `head`. A snake that lies within the field
// stays. One that fits goes to the middle, which leaves the most room ahead of the head whichever
// way it goes. One longer than the field is folded: behind closed walls with its head in the
// middle, with open walls where it lies, so that its parts on the two sides of a wall stay so.
int shiftAlong(int low, int high, int head, int last, bool openWalls) {
    if (low >= 0 && high <= last) return 0;
    const auto middle = [last](int span) { return kCellSize * ((last - span) / kCellSize / 2); };
    if (high - low <= last) return middle(high - low) - low;
    if (openWalls) return low < 0 ? -low : 0;
    return middle(0) - head;
}

}  // namespace

bool Game::keepOnField() {
    const int lastX = kCellSize * (width_ / kCellSize) - kCellSize;
    const int lastY = kCellSize * (height_ / kCellSize) - kCellSize;
    if (lastX < 0 || lastY < 0) return false;  // no cell to keep anything on
    auto outside = [&](const TCell& c) { return c.x < 0 || c.y < 0 || c.x > lastX || c.y > lastY; };

    bool snakeMoved = false;
    if (data_.snakeLength > 0) {
        int lowX = std::numeric_limits<int>::max(), highX = std::numeric_limits<int>::min();
        int lowY = lowX, highY = highX;
        for (int i = 1; i <= data_.snakeLength; ++i) {
            const TCell& c = data_.cells[static_cast<std::size_t>(i)];
            lowX = std::min(lowX, c.x), highX = std::max(highX, c.x);
            lowY = std::min(lowY, c.y), highY = std::max(highY, c.y);
        }
        if (lowX < 0 || lowY < 0 || highX > lastX || highY > lastY) {
            // Every segment by the same whole cells: neighbours stay neighbours. Folding clamps
            // each coordinate on its own, which keeps two neighbours on one cell or on two
            // neighbouring cells, so the snake stays in one piece.
            const bool open = isOn(settings_.passWalls);
            const int dx = shiftAlong(lowX, highX, data_.head().x, lastX, open);
            const int dy = shiftAlong(lowY, highY, data_.head().y, lastY, open);
            for (int i = 1; i <= data_.snakeLength; ++i) {
                TCell& c = data_.cells[static_cast<std::size_t>(i)];
                c.x = std::clamp(c.x + dx, 0, lastX);
                c.y = std::clamp(c.y + dy, 0, lastY);
            }
            snakeMoved = true;
        }
    }
    if (snakeMoved) index_.rebuild(data_, width_, height_);
    const FieldCell food = fieldCellOf(data_.food());
    const bool foodUnderSnake = snakeMoved && index_.onGrid(food) && index_.topmost(food) != 0;
    const bool foodMoved = outside(data_.food()) || foodUnderSnake;
    if (foodMoved) placeFood();
    return snakeMoved || foodMoved;
}

void Game::fitCellsToField() {
    const int cells = fieldCells(width_, height_);
    data_.reserveSnake(cells > 3 ? cells : 3);
}

int Game::tickInterval(const TSettings& settings) {
    const std::int64_t interval = std::int64_t{settings.speedDelay} + 1;
    return static_cast<int>(std::clamp<std::int64_t>(interval, 1, INT32_MAX));
}

void Game::placeFood() {
    const int columns = width_ / kCellSize;
    const int rows = height_ / kCellSize;
    // The food goes on cells of the grid, where the index knows every segment.
    if (!index_.describes(data_, width_, height_)) {
        index_.rebuild(data_, width_, height_);
    }
    auto occupied = [this](int x, int y) { return index_.topmost(FieldCell{x, y}) != 0; };
    // Random cells until a free one turns up. A snake that covers nearly the whole field would
    // make that take for ever, so after many misses the choice is made among the free cells.
    const long long attempts = 8LL * columns * rows + 64;
    for (long long attempt = 0; attempt < attempts; ++attempt) {
        const int x = kCellSize * random_.next(columns);
        const int y = kCellSize * random_.next(rows);
        if (!occupied(x, y)) {
            data_.food().x = x;
            data_.food().y = y;
            return;
        }
    }
    std::vector<bool> taken(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int i = 1; i <= data_.snakeLength; ++i) {
        const TCell& c = data_.cells[static_cast<std::size_t>(i)];
        const int column = c.x / kCellSize;
        const int row = c.y / kCellSize;
        if (c.x >= 0 && c.y >= 0 && column < columns && row < rows) {
            taken[static_cast<std::size_t>(row) * columns + column] = true;
        }
    }
    std::vector<int> free;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        if (!taken[i]) free.push_back(static_cast<int>(i));
    }
    if (free.empty()) return;  // a full field: the food stays where it is
    const int cell = free[static_cast<std::size_t>(random_.next(static_cast<int>(free.size())))];
    data_.food().x = kCellSize * (cell % columns);
    data_.food().y = kCellSize * (cell / columns);
}

TickReport Game::advance() {
    const TSettings& s = settings_;
    const int w = width_;
    const int h = height_;
    auto& cells = data_.cells;
    auto cell = [&cells](int i) -> TCell& { return cells[static_cast<std::size_t>(i)]; };
    // The yellow food's time left as the top right corner shows it, or -1 for none.
    auto countdown = [&] {
        return data_.foodValue() > 1 && !isOn(s.morePoints) ? data_.foodValue() / 10 : -1;
    };

    TickReport report;
    report.oldTail = fieldCellOf(cell(data_.snakeLength));
    report.foodBefore = fieldCellOf(data_.food());
    const std::int32_t scoreBefore = data_.score();
    const int countdownBefore = countdown();

    ++ticks_;
    snakeKnown_ = index_.describes(data_, w, h);
    if (!snakeKnown_) index_.rebuild(data_, w, h);

    countOn(data_.distance);
    // The autopilots steer before anything moves; autopilot 1, second, wins where it turns.
    if (isOn(s.autopilot2)) autopilot2(data_, w, h, index_);
    if (isOn(s.autopilot1)) autopilot1(data_, w, h);

    // Growth: a food that has reached the tail stays behind as a new tail on the tail's cell.
    report.grew = !isOn(s.noGrowth) && cell(data_.snakeLength).fed == 1;
    if (report.grew) cell(data_.snakeLength).fed = 0;
    data_.reserveSnake(data_.snakeLength + 1);

    // The head moves by its direction, through the walls where they are open.
    TCell head = data_.head();
    head.x += kCellSize * head.dx;
    if (isOn(s.passWalls)) {
        if (head.x > w - kCellSize) head.x -= w;
        if (head.x < 0) head.x += w;
    }
    head.y += kCellSize * head.dy;
    if (isOn(s.passWalls)) {
        if (head.y > h - kCellSize) head.y -= h;
        if (head.y < 0) head.y += h;
    }
    head.fed = 0;
    // Every other segment moves into the cell of the one ahead and takes over its direction and
    // swallowed food: the old records simply move one index on, behind the new head. The record
    // behind each segment then holds the move it made in this tick, which the painter draws it
    // by, and the old tail's record lies past the new tail.
    data_.cells.rotate();
    data_.head() = head;
    if (report.grew) ++data_.snakeLength;
    const bool onBody = index_.moved(data_, report.oldTail, report.grew);

    // A yellow food counts down and, on reaching 1, moves away as a red one.
    if (data_.foodValue() > 1 && !isOn(s.morePoints)) {
        if (--data_.foodValue() == 1) placeFood();
    }

    if (sameCell(data_.head(), data_.food())) {
        const bool yellow = data_.foodValue() > 1 && !isOn(s.morePoints);
        report.ateYellow = yellow;
        report.ateRed = !yellow;
        data_.score() += yellow ? 10 : data_.foodValue();
        data_.foodValue() = random_.next(10) == 5 ? w / kCellSize : 1;
        if (isOn(s.morePoints)) data_.foodValue() = random_.next(100);
        TCell& eater = data_.head();
        eater.fed = 1;
        eater.mealX = data_.food().x;
        eater.mealY = data_.food().y;
        placeFood();
    }

    data_.turnTaken = false;
    if (isOn(s.autopilot1) || isOn(s.autopilot2)) data_.turnTaken = true;

    report.newHead = fieldCellOf(data_.head());
    report.behindHead = fieldCellOf(cell(2));
    report.newTail = fieldCellOf(cell(data_.snakeLength));
    report.foodAfter = fieldCellOf(data_.food());
    report.scoreChanged = data_.score() != scoreBefore;
    report.countdownChanged = countdown() != countdownBefore;

    // The head bit the body, or left the field; a snake of one segment has no body to end it.
    const TCell& moved = data_.head();
    const bool outside = !isOn(s.passWalls) && (moved.x < 0 || moved.x > w - kCellSize ||
                                                moved.y < 0 || moved.y > h - kCellSize);
    bool bitten = false;
    if (!isOn(s.passSelf)) {
        if (index_.onGrid(fieldCellOf(moved))) {
            bitten = onBody;
        } else {
            for (int i = 2; i <= data_.snakeLength && !bitten; ++i)
                bitten = sameCell(cell(i), moved);
        }
    }
    report.collided = data_.snakeLength >= 2 && (bitten || outside);
    return report;
}

void Game::start(const std::function<void(const GameData&)>& laid) {
    const int w = width_;
    const int h = height_;
    data_.seconds = 0;
    data_.distance = 0;
    fitCellsToField();
    data_.score() = 0;
    data_.gameState = GameState::Running;

    data_.snakeLength = 3;
    for (int i = 1; i <= 3; ++i) {
        TCell& c = data_.cells[static_cast<std::size_t>(i)];
        c.x = kCellSize * ((w / 2) / kCellSize) - kCellSize * i;
        c.y = kCellSize * ((h / 2) / kCellSize);
        c.dx = 1;
        c.dy = 0;
        c.fed = 0;
    }
    laid(data_);
    if (isOn(settings_.autopilot1)) {
        data_.head().dx = 0;
        data_.head().dy = 1;
    }
    placeFood();
}

bool Game::resumeSaved(std::vector<TCell> saved) {
    data_.gameState = GameState::Running;
    const auto length = static_cast<std::int32_t>(saved.size() - 1);
    data_.cells = std::move(saved);
    data_.reserveSnake(length);
    fitCellsToField();
    data_.snakeLength = length;
    return keepOnField();
}

bool Game::steer(Direction direction) {
    if (data_.gameState != GameState::Running || data_.turnTaken) return false;
    TCell& head = data_.head();
    const bool vertical = head.dy != 0;
    const bool horizontal = head.dx != 0;
    int dx = 0;
    int dy = 0;
    if (direction == Direction::Left && vertical) {
        dx = -1;
    } else if (direction == Direction::Right && vertical) {
        dx = 1;
    } else if (direction == Direction::Up && horizontal) {
        dy = -1;
    } else if (direction == Direction::Down && horizontal) {
        dy = 1;
    } else {
        return false;
    }
    head.dx = dx;
    head.dy = dy;
    data_.turnTaken = true;
    return true;
}

void Game::countSecond() {
    countOn(data_.seconds);
}

void Game::setClock(std::int32_t seconds, std::int32_t distance) {
    data_.seconds = seconds;
    data_.distance = distance;
}

void Game::end() {
    if (isOn(settings_.superWins)) data_.score() = kSuperWinScore;
    data_.gameState = GameState::NoGame;
}

void Game::reset() {
    data_.gameState = GameState::NoGame;
    data_.foodValue() = 1;
}

}  // namespace coilix
