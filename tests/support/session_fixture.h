#pragma once

// A game session on the fake platform, without the screens or the window object: the game is
// played by firing its fake timers and looked at on the fake canvas.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "app/game_session.h"
#include "app/window_mode.h"
#include "platform/fake/fake_platform.h"
#include "screens/problems.h"

namespace coilix::testing {

// A snake segment: its cell and direction.
struct Segment {
    int x, y, dx, dy;
};

// Lays out a running game with the snake given head first and the food at (foodX, foodY).
inline void layOutGame(GameData& g, std::initializer_list<Segment> snake, int foodX, int foodY,
                       int foodValue) {
    g.snakeLength = static_cast<int>(snake.size());
    g.reserveSnake(g.snakeLength);
    int i = 1;
    for (const Segment& s : snake) {
        g.cells[static_cast<std::size_t>(i++)] = TCell{s.x, s.y, s.dx, s.dy, 0, 0, 0};
    }
    g.food() = TCell{foodX, foodY, 0, 0, 0, 0, foodValue};
    g.gameState = GameState::Running;
    g.turnTaken = false;
}

// A running game with its tick and clock going, as a continued game starts.
inline void continueWith(GameSession& session, const TSettings& settings,
                         std::initializer_list<Segment> snake, int foodX, int foodY,
                         int foodValue) {
    layOutGame(dataForLaying(session.game()), snake, foodX, foodY, foodValue);
    session.tickTimer().setInterval(settings.speedDelay + 1);
    session.tickTimer().setEnabled(true);
    session.secondsTimer().setEnabled(true);
}

class SessionTest : public ::testing::Test {
  protected:
    explicit SessionTest(int width = 600, int height = 600) : fake(width, height) {
        texts.load(fake.resources.text("Title"));
        session.game().reset();  // as start-up leaves the game: a red food
    }

    void startWith(std::initializer_list<Segment> snake, int foodX, int foodY, int foodValue = 1) {
        continueWith(session, settings, snake, foodX, foodY, foodValue);
    }
    // One tick of the game; false when the tick was not running.
    bool tick() { return fake::fire(session.tickTimer()); }
    GameData& game() { return dataForLaying(session.game()); }
    TCell& cell(int i) { return game().cells[static_cast<std::size_t>(i)]; }

    fake::FakePlatform fake;
    TextTable texts;
    SettingsState settingsState{defaultSettings(), TSettings{}};
    TSettings& settings = settingsState.settings;
    Problems problems{fake.window};
    Surface surface{fake.canvas, fake.window, texts, settings};
    int collisions = 0;
    // What a resize draws anew; nothing without the screens.
    std::function<void()> repaintScreen = [] {};
    WindowMode windowMode{WindowModeContext{
        fake.window, fake.canvas, [this] { session.fitField(); }, [this] { repaintScreen(); }}};
    GameSession session{GameSessionContext{fake.platform, surface, texts, settingsState, problems,
                                           [this] { ++collisions; }}};
};

}  // namespace coilix::testing
