#pragma once

#include "game/cells.h"
#include "screens/screen_flags.h"

namespace coilix {

// The screens the window shows, as far as drawing one anew goes.
enum class ScreenOnView {
    // The finished game's result with the name box: it stays as it was.
    GameResult,
    Field,
    CheatMenu,
    Settings,
    Statistics,
    Highscores,
    GameMenu,
    ResultsMenu,
    ProgrammeMenu,
    ConfirmNewGame,
    ExitQuestion,
    Help,
    About,
    Feedback,
    PauseScreen,
    MainMenu,
};

// Which screen is on view, from the game's state and the flags the screens set as they are
// drawn. Several flags may be set at once: the first screen in this order is the one on view,
// and with none set the main menu is.
ScreenOnView screenOnView(const ScreenFlags& flags, const GameData& game);

}  // namespace coilix
