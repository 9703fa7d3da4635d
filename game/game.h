#pragma once

// The rules of play, on their own: no timer, painter, cursor or window.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/cells.h"
#include "game/snake_index.h"
#include "game/tick_report.h"
#include "platform/services.h"
#include "settings/settings_record.h"

namespace coilix {

inline constexpr const char* kSavedGameFile = "Game.bin";

// The four ways the head can turn.
enum class Direction { Up, Down, Left, Right };

// The rules of play on a field of whole cells: starting, steering, the tick and pausing. It draws
// nothing and keeps no time; whoever owns it runs the tick and the game's clock and draws what a
// tick reports.
class Game {
  public:
    // The cheats in `settings` change the rules as they are switched.
    Game(const TSettings& settings, Random& random, int width, int height);

    // The cell table, the state, the clock and the distance, as the last step left them.
    const GameData& data() const { return data_; }

    // The field's size in pixels, after the window took another size; the cell table makes room
    // for every cell of it, and a game under way keeps its snake and food on it (keepOnField).
    // Returns whether the field lost a column or a row.
    bool setField(int width, int height);
    int fieldWidth() const { return width_; }
    int fieldHeight() const { return height_; }

    // One tick: the autopilots, growth, the move, the food. The report's `collided` is set in the
    // tick that ends the game; the caller ends it.
    TickReport advance();
    // Starts a game on a fresh field. `laid` sees the snake of three as it is laid, before it is
    // aimed and its first food is placed: the new field is drawn from it.
    void start(const std::function<void(const GameData&)>& laid);
    // Continues a saved game: the food and the snake, head first, kept on the field. Returns
    // whether anything had to be moved onto it (a game saved on a larger field).
    bool resumeSaved(std::vector<TCell> saved);
    // An arrow while the game runs: turns the head by 90 degrees, at most once per tick.
    // Returns whether the turn was taken.
    bool steer(Direction direction);
    void pause() { data_.gameState = GameState::Paused; }
    void resume() { data_.gameState = GameState::Running; }
    // One second more of the game being played.
    void countSecond();
    // The clock and the distance a saved game brings back.
    void setClock(std::int32_t seconds, std::int32_t distance);
    // The game is over, after the tick that found the collision: no game runs, and with the
    // super-win cheat on its score is the super win's.
    void end();
    // No game, and a red food for the first one, as the program starts.
    void reset();

    // Where the snake lies, as the last tick left it.
    const SnakeIndex& index() const { return index_; }
    // Whether the index described the snake at the start of the last tick: nothing but ticks
    // changed it since the one before.
    bool snakeFollowedLastTick() const { return snakeKnown_; }
    // How many ticks this game object has run.
    std::uint64_t ticks() const { return ticks_; }

    // Puts the food on a random cell that no segment occupies.
    void placeFood();

    // speedDelay + 1 milliseconds; a damaged settings file cannot make it overflow or stop.
    static int tickInterval(const TSettings& settings);

  private:
    friend GameData& dataForLaying(Game& game);

    void fitCellsToField();
    // Brings a snake or a food that lies outside the field onto it, and returns whether anything
    // moved. The snake stays whole and keeps its directions: along each axis on which a segment
    // lies beyond the field, the whole snake is shifted by whole cells to the middle of the
    // field; a snake longer than the field on that axis is shifted so that its head is in the
    // middle (with open walls, not at all) and the segments beyond a wall are folded onto its
    // last cell. A food outside, or under the moved snake, is placed anew as a food is.
    bool keepOnField();

    GameData data_;
    const TSettings& settings_;
    Random& random_;
    int width_ = 0;
    int height_ = 0;
    SnakeIndex index_;
    bool snakeKnown_ = false;
    std::uint64_t ticks_ = 0;
};

// The data of a game, for the tests, the screenshot tool and the benchmark, which lay out a
// situation by hand (a snake, a food, a clock); the program changes a game only by its steps.
inline GameData& dataForLaying(Game& game) {
    return game.data_;
}

}  // namespace coilix
