/*
 * Checks how the screen to redraw is chosen from the screen flags and the state of the game. A
 * table holds one situation per row: a function that sets flags, the game's two deciding values
 * and the screen expected. One parameterless loop builds both inputs from a row, asks screenOnView
 * and compares the answer. No window, canvas or navigator is involved, so a failure points at the
 * choice itself and not at the drawing.
 */
#include <gtest/gtest.h>

#include "app/screen_on_view.h"

namespace coilix::testing {
namespace {

struct OnViewCase {
    const char* name;
    // A plain function pointer, so a row's lambda must capture nothing; it changes only the flags
    // it is handed.
    void (*show)(ScreenFlags&);
    GameState gameState;
    std::int32_t nameEntryPending;
    ScreenOnView expected;
};

// Most rows set two flags that are neighbours in the order and expect the earlier one. Together
// they form a chain from the cheat menu down to the pause screen, so swapping two neighbours
// breaks a row. For example, settingsOpen with statsOpen gives Settings, and statsOpen with
// highscoresOpen gives Statistics. A screen added to the order needs a row against each neighbour.
const OnViewCase kOnViewCases[] = {
    {"no flag: the main menu", [](ScreenFlags&) {}, GameState::NoGame, 0, ScreenOnView::MainMenu},
    {"the main menu's own flag", [](ScreenFlags& f) { f.menuOpen = 1; }, GameState::NoGame, 0,
     ScreenOnView::MainMenu},
    {"a running game covers every screen", [](ScreenFlags& f) { f.exitOpen = 1; },
     GameState::Running, 0, ScreenOnView::Field},
    {"the name box keeps the result", [](ScreenFlags& f) { f.highscoresOpen = 1; },
     GameState::NoGame, 1, ScreenOnView::GameResult},
    {"the cheat menu over the settings", [](ScreenFlags& f) { f.cheatsOpen = f.settingsOpen = 1; },
     GameState::NoGame, 0, ScreenOnView::CheatMenu},
    {"the settings over the statistics", [](ScreenFlags& f) { f.settingsOpen = f.statsOpen = 1; },
     GameState::Paused, 0, ScreenOnView::Settings},
    {"the statistics over the highscores",
     [](ScreenFlags& f) { f.statsOpen = 1, f.highscoresOpen = 1; }, GameState::NoGame, 0,
     ScreenOnView::Statistics},
    {"the highscores over the game menu",
     [](ScreenFlags& f) { f.highscoresOpen = 1, f.gameMenuOpen = 1; }, GameState::NoGame, 0,
     ScreenOnView::Highscores},
    {"the game menu over the results menu",
     [](ScreenFlags& f) { f.gameMenuOpen = f.resultsMenuOpen = 1; }, GameState::NoGame, 0,
     ScreenOnView::GameMenu},
    {"the results menu over the programme menu",
     [](ScreenFlags& f) { f.resultsMenuOpen = f.programmeMenuOpen = 1; }, GameState::NoGame, 0,
     ScreenOnView::ResultsMenu},
    {"the programme menu over the new-game question",
     [](ScreenFlags& f) { f.programmeMenuOpen = f.confirmOpen = 1; }, GameState::NoGame, 0,
     ScreenOnView::ProgrammeMenu},
    {"the new-game question over the exit question",
     [](ScreenFlags& f) { f.confirmOpen = f.exitOpen = 1; }, GameState::NoGame, 0,
     ScreenOnView::ConfirmNewGame},
    {"the exit question over help", [](ScreenFlags& f) { f.exitOpen = f.helpOpen = 1; },
     GameState::NoGame, 0, ScreenOnView::ExitQuestion},
    {"help over about", [](ScreenFlags& f) { f.helpOpen = f.aboutOpen = 1; }, GameState::NoGame, 0,
     ScreenOnView::Help},
    {"about over feedback", [](ScreenFlags& f) { f.aboutOpen = f.feedbackOpen = 1; },
     GameState::NoGame, 0, ScreenOnView::About},
    {"feedback over the pause screen",
     [](ScreenFlags& f) { f.feedbackOpen = f.saveButtonShown = 1; }, GameState::Paused, 0,
     ScreenOnView::Feedback},
    {"the pause screen of a paused game", [](ScreenFlags& f) { f.saveButtonShown = 1; },
     GameState::Paused, 0, ScreenOnView::PauseScreen},
    {"no pause screen without a paused game", [](ScreenFlags& f) { f.saveButtonShown = 1; },
     GameState::NoGame, 0, ScreenOnView::MainMenu},
};

// Catches a resize that draws another screen than the one on view: the game's state decides
// first, then the first screen flag set in the fixed order, and the main menu when none is.
TEST(ScreenOnViewTest, TheGameThenTheFirstFlagInOrderDecide) {
    for (const OnViewCase& c : kOnViewCases) {
        // Made anew for each row, so no flag carries over; the first row sets none and relies on
        // the defaults being clear.
        ScreenFlags flags;
        c.show(flags);
        GameData game;
        game.gameState = c.gameState;
        game.nameEntryPending = c.nameEntryPending;
        // Compared as integers, so a failure prints two numbers, and the row's name tells which
        // case it was.
        EXPECT_EQ(static_cast<int>(screenOnView(flags, game)), static_cast<int>(c.expected))
            << c.name;
    }
}

}  // namespace
}  // namespace coilix::testing
