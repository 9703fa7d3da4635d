#pragma once

#include <algorithm>
#include <cstdint>

#include "game/cells.h"
#include "game/field_drawing.h"
#include "game/snake_index.h"
#include "platform/canvas.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "settings/settings_record.h"
#include "text/text_table.h"

namespace coilix {

// What the game asks of the window around it.
class GameShell {
  public:
    virtual ~GameShell() = default;
    // The pointer shown over menus: the program's arrow, or the system's.
    virtual void showNormalCursor() = 0;
    // The corner boxes of the pause screen.
    virtual void drawPauseTabs() = 0;
    // Hides the feedback text box and its Send button.
    virtual void hideFeedbackControls() = 0;
};

// Everything a game touches that it does not own.
struct GameContext {
    Canvas& canvas;
    Resources& resources;
    Random& random;
    Sound& sound;
    Window& window;
    const TextTable& texts;
    TSettings& settings;
    Timer& tme;
    Timer& timergame;
    GameShell& shell;
};

inline constexpr const char* kSavedGameFile = "Game.bin";

// The rules of play: the tick, starting, steering and pausing a game.
class Game {
  public:
    explicit Game(GameContext context);

    GameData data;

    // One tick of `tme`: the rules, then the field drawn from their report. The report's
    // `collided` is set in the tick that ends the game; the caller ends it.
    TickReport tmeTimer();
    // The rules of one tick, drawing nothing: the autopilots, growth, the move, the food.
    TickReport advance();
    // Starts a game on a fresh field. The caller leaves the highscores screen.
    void newgame();
    // An arrow key while the game runs: turns the head by 90 degrees, at most once per tick.
    // Returns whether the turn was taken.
    bool steer(int key);
    // Space while running: stops the clocks and shows the pause screen. The caller leaves the
    // highscores screen and shows the save tab before.
    void pauseGame();
    // Space while paused.
    void resumeGame();
    // The whole field as it stands: frame, snake, food and score line.
    void drawField();
    // The pause screen's title and hint, over the field or on a clear one as the cheat chooses.
    void drawPauseScreen();
    // The red reminder line at the bottom of any screen shown over a paused game.
    void drawPauseLine();
    void timergameTimer();
    // Stops the tick and the game clock.
    void stopClocks();

    // Where the snake lies, as the last tick left it.
    const SnakeIndex& index() const { return index_; }

    // Puts the food on a random cell that no segment occupies.
    void placeFood();
    // Sizes the cell table for the current field.
    void fitCellsToField();

  private:
    // speedDelay + 1 milliseconds; a damaged settings file cannot make it overflow or stop.
    int tickInterval() const {
        const std::int64_t interval = std::int64_t{context_.settings.speedDelay} + 1;
        return static_cast<int>(std::clamp<std::int64_t>(interval, 1, INT32_MAX));
    }

    GameContext context_;
    FieldPainter painter_;
    SnakeIndex index_;
    bool tickDrawn_ = false;   // the canvas shows the last tick as tmeTimer drew it
    bool snakeKnown_ = false;  // the index held the snake as the last tick left it
};

}  // namespace coilix
