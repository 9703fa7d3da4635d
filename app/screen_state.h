#pragma once

namespace coilix {

// The screens the navigator moves between. `None` is a screen that takes nothing: a key has
// closed the one on view without drawing (its picture stays), or a screen with nothing live
// shows (the achievements, "no saved games"). `Result` is a finished game's result, with its
// name box or its MENU tab, until a key closes it.
enum class Screen {
    None,
    MainMenu,
    GameMenu,
    ResultsMenu,
    ProgrammeMenu,
    NewGameQuestion,
    ExitQuestion,
    Help,
    About,
    Feedback,
    Statistics,
    Highscores,
    Settings,
    CheatMenu,
    Result,
};

// What is on view: the screen, and the SAVE GAME tab of the pause screen. The game beneath (none,
// paused, running) is the session's.
struct ScreenState {
    Screen screen = Screen::None;
    // Live from the pause until a key that opens another screen, the MENU tab, or the start;
    // while it is live no reminder line is drawn, even over a screen opened on top of the pause
    // screen by a key that leaves it live.
    bool saveTabLive = false;

    bool operator==(const ScreenState&) const = default;
};

}  // namespace coilix
