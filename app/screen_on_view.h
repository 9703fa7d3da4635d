#pragma once

#include <functional>

#include "app/game_session.h"
#include "screens/highscores_screen.h"
#include "screens/info_screens.h"
#include "screens/menus.h"
#include "screens/screen_flags.h"
#include "screens/settings_screen.h"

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

// What drawing the screen on view anew touches: the screens, and the three drawn through their
// owners (the cheat menu earns its achievement, the statistics start their clock).
struct RepaintContext {
    GameSession& session;
    const ScreenFlags& flags;
    MenuScreens& menus;
    SettingsScreen& settingsScreen;
    HighscoresScreen& highscoresScreen;
    InfoScreens& infoScreens;
    std::function<void()> cheatMenu;
    std::function<void()> statistics;
    std::function<void()> feedback;
};

// Draws the screen on view anew, after the surface changed its size.
class Repainter {
  public:
    explicit Repainter(RepaintContext context) : c_(std::move(context)) {}
    void repaint();

  private:
    RepaintContext c_;
};

}  // namespace coilix
