#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window_mode.h"
#include "game/game.h"
#include "platform/platform.h"
#include "screens/field_painter.h"
#include "screens/problems.h"
#include "screens/surface.h"
#include "screens/view.h"
#include "settings/settings_file.h"

namespace coilix {

// Everything a game being played touches that it does not own.
struct GameSessionContext {
    Platform& platform;
    Surface& surface;
    const TextTable& texts;
    SettingsState& settingsState;
    Problems& problems;
    // The tick that found the collision: the game ends.
    std::function<void()> collided;
};

// A game being played: the game's rules, the tick and the game's clock that drive them, and the
// field they are drawn on. It starts, pauses, saves and continues games. Its screen is the running
// game's field, which takes every key: the arrows steer and Space pauses.
class GameSession : public View {
  public:
    explicit GameSession(GameSessionContext context);

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    GameState state() const { return game_.data().gameState; }

    // The game's tick, at the snake's speed: the rules, then the field drawn from their report.
    void tick();
    // The game's clock, every second while the game runs.
    void countSecond();

    // Starts a game on a fresh field.
    void start();
    // Stops the clocks; the caller shows the pause screen.
    void pause();
    void resume();
    // Stops the tick and the game's clock.
    void stopClocks();
    // Writes the game to Game.bin and its settings to Settings.bin, as one whole (writeSavedGame).
    void save();
    // Reads the game in Game.bin to be continued, with the settings saved with it when their
    // copy belongs to it, else with the live settings and its clock from 0. An unusable file is
    // reported, and nothing of the game has started. A game read goes on with continueLoaded(),
    // once the window has the caption and the shape of the game's settings: the size of the field
    // then decides whether the snake must be moved onto it.
    struct Loaded {
        enum Outcome { Read, NoFile, Unusable };
        Outcome outcome = NoFile;
        // The caption in the game's language, and the window's shape in the game's settings.
        std::string caption;
        WindowShape shape = WindowShape::Normal;
    };
    Loaded load();
    // Continues the game that load() read, on the field as the window now has it.
    void continueLoaded();
    // Whether Game.bin is there to continue.
    bool savedGameExists() const;

    // The field's size changed with the window; the game keeps its snake and food on it.
    void fitField();
    // A running game whose field lost a column or a row, or a continued game that had to be
    // moved onto the field, is due to pause: whoever shows the pause screen pauses it.
    bool pauseDue() const { return pauseDue_; }
    // The whole field as it stands.
    void drawField();
    void paint() override { drawField(); }
    bool wearsMenuTab() const override { return false; }
    std::optional<Lead> key(int pressed, ShiftState shift) override;
    // An arrow turns the head of a running game; other keys do nothing.
    void steerBy(int pressed);

    // The two timers, for whoever drives the program without a window.
    Timer& tickTimer() { return *tickTimer_; }
    Timer& secondsTimer() { return *secondsTimer_; }

  private:
    GameSessionContext c_;
    TSettings& settings_;
    std::unique_ptr<Timer> tickTimer_;
    std::unique_ptr<Timer> secondsTimer_;
    Game game_;
    FieldPainter painter_;
    bool pauseDue_ = false;
    // The food and the snake of the game load() read, until it goes on.
    std::vector<TCell> loaded_;
};

}  // namespace coilix
