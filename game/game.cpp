#include "game/game.h"

#include <limits>
#include <string>
#include <vector>

#include "core/arith.h"
#include "game/autopilot.h"
#include "platform/keys.h"
#include "text/lines.h"

namespace coilix {

namespace {

bool sameCell(const TCell& a, const TCell& b) {
    return a.x == b.x && a.y == b.y;
}

// The game's clock and distance come back with a saved game from Settings.bin, which may hold
// any value: they stop at the largest one rather than overflow.
void countOn(std::int32_t& counter) {
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

}  // namespace

Game::Game(GameContext context)
    : context_(context),
      painter_(context.canvas, context.resources, context.texts, context.settings) {
    fitCellsToField();
}

void Game::fitCellsToField() {
    const int cells = fieldCells(context_.canvas.width(), context_.canvas.height());
    data.reserveSnake(cells > 3 ? cells : 3);
}

void Game::placeFood() {
    const int columns = context_.canvas.width() / kCellSize;
    const int rows = context_.canvas.height() / kCellSize;
    auto occupied = [this](int x, int y) {
        for (int i = 1; i <= data.snakeLength; ++i) {
            const TCell& c = data.cells[static_cast<std::size_t>(i)];
            if (c.x == x && c.y == y) return true;
        }
        return false;
    };
    // Random cells until a free one turns up. A snake that covers nearly the whole field would
    // make that take for ever, so after many misses the choice is made among the free cells.
    const long long attempts = 8LL * columns * rows + 64;
    for (long long attempt = 0; attempt < attempts; ++attempt) {
        const int x = kCellSize * context_.random.next(columns);
        const int y = kCellSize * context_.random.next(rows);
        if (!occupied(x, y)) {
            data.food().x = x;
            data.food().y = y;
            return;
        }
    }
    std::vector<bool> taken(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int i = 1; i <= data.snakeLength; ++i) {
        const TCell& c = data.cells[static_cast<std::size_t>(i)];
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
    const int cell =
        free[static_cast<std::size_t>(context_.random.next(static_cast<int>(free.size())))];
    data.food().x = kCellSize * (cell % columns);
    data.food().y = kCellSize * (cell / columns);
}

TickReport Game::tmeTimer() {
    const TickReport report = advance();
    painter_.drawTick(data, report);
    return report;
}

TickReport Game::advance() {
    TSettings& s = context_.settings;
    const int W = context_.canvas.width();
    const int H = context_.canvas.height();
    auto& cells = data.cells;
    auto cell = [&cells](int i) -> TCell& { return cells[static_cast<std::size_t>(i)]; };
    // The yellow food's time left as the top right corner shows it, or -1 for none.
    auto countdown = [&] {
        return data.foodValue() > 1 && !isOn(s.morePoints) ? data.foodValue() / 10 : -1;
    };

    TickReport report;
    report.oldTail = fieldCellOf(cell(data.snakeLength));
    report.foodBefore = fieldCellOf(data.food());
    const std::int32_t scoreBefore = data.score();
    const int countdownBefore = countdown();

    countOn(s.gameDistance);
    // The autopilots steer before anything moves; autopilot 1, second, wins where it turns.
    if (isOn(s.autopilot2)) autopilot2(data, W, H);
    if (isOn(s.autopilot1)) autopilot1(data, W, H);

    // Growth: a food that has reached the tail becomes a new tail on the cell the tail came from.
    if (!isOn(s.noGrowth) && cell(data.snakeLength).fed == 1) {
        cell(data.snakeLength).fed = 0;
        data.reserveSnake(data.snakeLength + 1);
        const int n = ++data.snakeLength;
        cell(n).x = cell(n - 1).mealX - kCellSize * cell(n).dx;
        cell(n).y = cell(n - 1).mealY - kCellSize * cell(n).dy;
        report.grew = true;
    }

    // Move every segment by its own direction, tail first.
    for (int i = data.snakeLength; i >= 1; --i) {
        TCell& c = cell(i);
        c.x += kCellSize * c.dx;
        if (isOn(s.passWalls)) {
            if (c.x > W - kCellSize) c.x -= W;
            if (c.x < 0) c.x += W;
        }
        c.y += kCellSize * c.dy;
        if (isOn(s.passWalls)) {
            if (c.y > H - kCellSize) c.y -= H;
            if (c.y < 0) c.y += H;
        }
    }

    // Hand each direction and swallowed food one segment down the body. The record behind each
    // segment then holds the move it made in this tick, which the painter draws it by.
    for (int i = data.snakeLength; i >= 1; --i) {
        const TCell& from = cell(i);
        TCell& to = cell(i + 1);
        to.dx = from.dx;
        to.dy = from.dy;
        to.fed = from.fed;
        to.mealX = from.mealX;
        to.mealY = from.mealY;
    }
    cell(1).fed = 0;

    // A yellow food counts down and, on reaching 1, moves away as a red one.
    if (data.foodValue() > 1 && !isOn(s.morePoints)) {
        if (--data.foodValue() == 1) placeFood();
    }

    if (sameCell(data.head(), data.food())) {
        if (isOn(s.soundOn)) context_.sound.beep();
        const bool yellow = data.foodValue() > 1 && !isOn(s.morePoints);
        report.ateYellow = yellow;
        report.ateRed = !yellow;
        data.score() += yellow ? 10 : data.foodValue();
        data.foodValue() = context_.random.next(10) == 5 ? W / kCellSize : 1;
        if (isOn(s.morePoints)) data.foodValue() = context_.random.next(100);
        TCell& head = data.head();
        head.fed = 1;
        head.mealX = data.food().x;
        head.mealY = data.food().y;
        placeFood();
    }

    data.turnTaken = 0;
    if (isOn(s.autopilot1) || isOn(s.autopilot2)) data.turnTaken = 1;

    report.newHead = fieldCellOf(data.head());
    report.behindHead = fieldCellOf(cell(2));
    report.newTail = fieldCellOf(cell(data.snakeLength));
    report.foodAfter = fieldCellOf(data.food());
    report.scoreChanged = data.score() != scoreBefore;
    report.countdownChanged = countdown() != countdownBefore;

    const TCell& head = data.head();
    for (int i = 2; i <= data.snakeLength; ++i) {
        const bool bitten = !isOn(s.passSelf) && sameCell(cell(i), head);
        const bool outside = !isOn(s.passWalls) && (head.x < 0 || head.x > W - kCellSize ||
                                                    head.y < 0 || head.y > H - kCellSize);
        if (bitten || outside) {
            report.collided = true;
            break;
        }
    }
    return report;
}

void Game::newgame() {
    TSettings& s = context_.settings;
    Canvas& canvas = context_.canvas;
    const int W = canvas.width();
    const int H = canvas.height();

    context_.timergame.setEnabled(true);
    s.gameSeconds = 0;
    s.gameDistance = 0;
    fitCellsToField();
    data.score() = 0;
    data.gameState = kRunning;

    painter_.restoreFontSize();
    canvas.rectangle(0, 0, kCellSize * (W / kCellSize), kCellSize * (H / kCellSize));

    data.snakeLength = 3;
    for (int i = 1; i <= 3; ++i) {
        TCell& c = data.cells[static_cast<std::size_t>(i)];
        c.x = kCellSize * ((W / 2) / kCellSize) - kCellSize * i;
        c.y = kCellSize * ((H / 2) / kCellSize);
        c.dx = 1;
        c.dy = 0;
        c.fed = 0;
        painter_.drawSegment(data, i);
    }
    if (isOn(s.autopilot1)) {
        data.head().dx = 0;
        data.head().dy = 1;
    }
    placeFood();

    painter_.drawFood(data);
    canvas.setBrushColor(kWhite);
    painter_.drawScoreLine(data);
    painter_.restoreFontSize();
    context_.tme.setInterval(tickInterval());
    context_.window.setCursor(Cursor::Hidden);
}

bool Game::steer(int pressed) {
    if (data.gameState != kRunning || data.turnTaken != 0) return false;
    TCell& head = data.head();
    const bool vertical = head.dy != 0;
    const bool horizontal = head.dx != 0;
    int dx = 0;
    int dy = 0;
    if (pressed == key::Left && vertical) {
        dx = -1;
    } else if (pressed == key::Right && vertical) {
        dx = 1;
    } else if (pressed == key::Up && horizontal) {
        dy = -1;
    } else if (pressed == key::Down && horizontal) {
        dy = 1;
    } else {
        return false;
    }
    head.dx = dx;
    head.dy = dy;
    data.turnTaken = 1;
    return true;
}

void Game::pauseGame() {
    context_.shell.showNormalCursor();
    stopClocks();
    drawPauseScreen();
    data.gameState = kPaused;
}

void Game::drawPauseScreen() {
    Canvas& canvas = context_.canvas;
    const int W = canvas.width();
    const int H = canvas.height();
    const int language = context_.settings.language;
    if (!isOn(context_.settings.pauseNoClear)) {
        canvas.rectangle(0, 0, kCellSize * (W / kCellSize), kCellSize * (H / kCellSize));
    } else {
        canvas.setBrushClear();
    }
    canvas.setFontSize(roundDiv(7 * H, 60));
    const std::string& title = context_.texts.text(language, line::PauseTitle);
    canvas.textOut((W - canvas.textWidth(title)) / 2, (H - canvas.textHeight(title)) / 2, title);
    canvas.setFontSize(roundDiv(H, 30));
    const std::string& hint = context_.texts.text(language, line::PauseHint);
    canvas.textOut((W - canvas.textWidth(hint)) / 2, roundDiv(5 * H, 6), hint);
    canvas.setFontSize(roundDiv(7 * H, 60));
    context_.shell.drawPauseTabs();
}

void Game::drawField() {
    Canvas& canvas = context_.canvas;
    const int W = canvas.width();
    const int H = canvas.height();
    painter_.restoreFontSize();
    canvas.setBrushColor(kWhite);
    canvas.rectangle(0, 0, kCellSize * (W / kCellSize), kCellSize * (H / kCellSize));
    for (int i = 1; i <= data.snakeLength; ++i) painter_.drawSegment(data, i);
    painter_.drawFood(data);
    canvas.setBrushColor(kWhite);
    painter_.drawScoreLine(data);
    painter_.restoreFontSize();
}

void Game::resumeGame() {
    context_.window.setCursor(Cursor::Hidden);
    context_.tme.setInterval(tickInterval());
    context_.timergame.setEnabled(true);
    data.gameState = kRunning;
    context_.shell.hideFeedbackControls();
}

void Game::drawPauseLine() {
    Canvas& canvas = context_.canvas;
    const int W = canvas.width();
    const int FH = kCellSize * (canvas.height() / kCellSize);
    canvas.setFontSize(canvas.height() / 40);
    canvas.setFontColor(kRed);
    canvas.setBrushColor(kBlack);
    const std::string& line = context_.texts.text(context_.settings.language, line::PauseReminder);
    canvas.textOut((W - canvas.textWidth(line)) / 2, FH - canvas.textHeight(line), line);
    canvas.setFontColor(kBlack);
    canvas.setBrushColor(kWhite);
}

void Game::timergameTimer() {
    countOn(context_.settings.gameSeconds);
}

void Game::stopClocks() {
    context_.tme.setInterval(0);
    context_.timergame.setEnabled(false);
}

}  // namespace coilix
