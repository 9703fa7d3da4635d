#pragma once

// The screens and the navigator over a game session (session_fixture.h) on the fake platform,
// built as the program builds them but without its window object: the screens are driven
// through the navigator and looked at on the fake canvas.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/end_of_game.h"
#include "app/feedback.h"
#include "app/game_session.h"
#include "app/navigator.h"
#include "app/running_clock.h"
#include "app/window_mode.h"
#include "game/saved_game.h"
#include "platform/fake/fake_platform.h"
#include "screens/problems.h"
#include "tests/support/menu_tab.h"
#include "tests/support/session_fixture.h"

namespace coilix::testing {

class NavigatorTest : public SessionTest {
  protected:
    NavigatorTest() {
        achievements.load(fake.files);
        fake.window.setSurfaceVisible(true);
        repaintScreen = [this] { navigator.repaint(); };
        navigator.startAtMainMenu();
        fake.canvas.clear();
    }

    // A running game laid out as given, on view as a started game is.
    void startWith(std::initializer_list<Segment> snake, int foodX, int foodY, int foodValue = 1) {
        SessionTest::startWith(snake, foodX, foodY, foodValue);
        navigator.show(Screen::Game);
    }

    // A key as the window hands it on, once the start-up pictures are over.
    void press(int key, ShiftState shift = {}) { navigator.keyDown(key, shift); }
    ::testing::AssertionResult menuTabOnTop() const { return testing::menuTabOnTop(fake.canvas); }

    // A game of three segments in Game.bin, to be continued.
    void makeSavedGame() {
        GameData saved;
        saved.cells = std::vector<TCell>{{100, 100, 0, 0, 0, 0, 1},
                                         {300, 300, 1, 0, 0, 0, 0},
                                         {290, 300, 1, 0, 0, 0, 0},
                                         {280, 300, 1, 0, 0, 0, 0}};
        saved.snakeLength = 3;
        fake.files.write(kSavedGameFile, encodeSavedGame(saved));
    }

    // Drives the navigator to a screen as a player does, from the main menu.
    void reach(Screen screen) {
        navigator.startAtMainMenu();
        switch (screen) {
            case Screen::GameMenu:
                navigator.press(300, 170);
                break;
            case Screen::ResultsMenu:
                navigator.press(300, 290);
                break;
            case Screen::ProgrammeMenu:
                navigator.press(300, 410);
                break;
            case Screen::ExitQuestion:
                navigator.press(300, 530);
                break;
            case Screen::NewGameQuestion:
                makeSavedGame();
                navigator.press(300, 170);
                navigator.press(300, 290);
                break;
            case Screen::Statistics:
                navigator.keyDown('C', {});
                break;
            default:
                break;
        }
        ASSERT_EQ(navigator.state().screen, screen);
        fake.canvas.clear();
    }

    GameState gameState() const { return session.state(); }

    Highscores highscores;
    TStatistics statistics = freshStatistics();
    Achievements achievements;
    std::unique_ptr<Timer> timeLineTimer = fake.timers.createTimer([] {}, TimerPrecision::Coarse);
    int quits = 0;
    RunningClock runningClock{RunningClockContext{fake.clock, statistics, *timeLineTimer, [this] {
                                                      return navigator.showing(Screen::Statistics);
                                                  }}};
    ScreenSet screens{ScreenSetContext{
        .surface = surface,
        .settings = settings,
        .texts = texts,
        .highscores = highscores,
        .statistics = statistics,
        .achievements = achievements,
        .files = fake.files,
        .clock = fake.clock,
        .problems = problems,
        .version = "1.2.3.1",
        .timeInGame = [this] { return runningClock.timeInGame(); },
    }};
    Menus& menus = screens.menus;
    FeedbackScreens feedback{FeedbackContext{fake.window, fake.online, fake.resources, surface,
                                             settings, [this] { navigator.sendFeedback(); },
                                             [this] { navigator.feedbackNotSent(); }}};
    EndOfGame endOfGame{EndOfGameContext{surface, fake.files, fake.clock, fake.sound, session,
                                         settings, achievements, highscores, statistics,
                                         fake.timers, fake.window.nameBox(), problems,
                                         [this] { navigator.showHighscores(); }}};
    Navigator navigator{NavigatorContext{
        .platform = fake.platform,
        .surface = surface,
        .settings = settings,
        .screens = screens,
        .session = session,
        .feedback = feedback,
        .endOfGame = endOfGame,
        .achievements = achievements,
        .statistics = statistics,
        .runningClock = runningClock,
        .windowMode = windowMode,
        .quit = [this] { ++quits; },
    }};
};

}  // namespace coilix::testing
