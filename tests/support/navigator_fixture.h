#pragma once

// The program's parts as the composition root builds them (app/program.h), on the fake platform
// and without a window: the screens are driven through the navigator and looked at on the fake
// canvas.

#include <gtest/gtest.h>

#include <vector>

#include "app/program.h"
#include "game/saved_game.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/menu_tab.h"
#include "tests/support/session_fixture.h"

namespace coilix::testing {

class NavigatorTest : public ::testing::Test {
  protected:
    explicit NavigatorTest(int width = 600, int height = 600) : fake(width, height) {
        // As start-up leaves them: the texts, the default settings, a red food.
        texts.load(fake.resources.text("Title"));
        settingsState = SettingsState{defaultSettings(), TSettings{}};
        statistics = freshStatistics();
        session.game().reset();
        achievements.load(fake.files);
        fake.window.setSurfaceVisible(true);
        navigator.startAtMainMenu();
        fake.canvas.clear();
    }

    // A running game laid out as given, on view as a started game is.
    void startWith(std::initializer_list<Segment> snake, int foodX, int foodY, int foodValue = 1) {
        continueWith(session, settings, snake, foodX, foodY, foodValue);
        navigator.show(Screen::Game);
    }

    // A key as the window hands it on, once the start-up pictures are over.
    void press(int key, ShiftState shift = {}) { navigator.keyDown(key, shift); }
    ::testing::AssertionResult menuTabOnTop() const { return testing::menuTabOnTop(fake.canvas); }

    // A game of three segments in Game.bin, to be continued.
    void makeSavedGame() {
        GameData saved;
        // Entry 0 is the food at (100, 100), its value 1 in the last field; the snake follows head
        // first, heading right, its segments 10 apart.
        saved.cells = std::vector<TCell>{{100, 100, 0, 0, 0, 0, 1},
                                         {300, 300, 1, 0, 0, 0, 0},
                                         {290, 300, 1, 0, 0, 0, 0},
                                         {280, 300, 1, 0, 0, 0, 0}};
        // Counts the segments without the food: 3 for the 4 cells above.
        saved.snakeLength = 3;
        fake.files.write(kSavedGameFile, encodeSavedGame(saved));
    }

    // Drives the navigator to a screen as a player does, from the main menu.
    void reach(Screen screen) {
        navigator.startAtMainMenu();
        // A screen without a case here leaves the navigator where it started, so the check below
        // fails for it unless the main menu was asked for.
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
                // The save is written before the game menu opens. The second click then falls on
                // that menu, although the same point on the main menu leads to the results.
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
        // A fatal assertion leaves only this function: the calling test goes on unless it checks
        // HasFatalFailure, and the canvas is then not cleared.
        ASSERT_EQ(navigator.state().screen, screen);
        fake.canvas.clear();
    }

    GameState gameState() const { return session.state(); }

    // One tick of the game; false when the tick was not running.
    bool tick() { return fake::fire(session.tickTimer()); }
    GameData& game() { return dataForLaying(session.game()); }
    TCell& cell(int i) { return game().cells[static_cast<std::size_t>(i)]; }

    fake::FakePlatform fake;
    Program program{fake.platform};
    TextTable& texts = program.texts;
    SettingsState& settingsState = program.settingsState;
    TSettings& settings = program.settings;
    Problems& problems = program.problems;
    Surface& surface = program.surface;
    GameSession& session = program.session;
    WindowMode& windowMode = program.windowMode;
    Highscores& highscores = program.highscores;
    TStatistics& statistics = program.statistics;
    Achievements& achievements = program.achievements;
    RunningClock& runningClock = program.runningClock;
    ScreenSet& screens = program.screens;
    Menus& menus = screens.menus;
    FeedbackScreens& feedback = program.feedback;
    EndOfGame& endOfGame = program.endOfGame;
    Navigator& navigator = program.navigator;
};

}  // namespace coilix::testing
