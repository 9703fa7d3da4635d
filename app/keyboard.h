#pragma once

#include "app/game_session.h"
#include "app/startup.h"
#include "platform/keys.h"
#include "records/highscores.h"
#include "screens/highscores_screen.h"
#include "screens/menus.h"
#include "screens/pointer.h"

namespace coilix {

// What the keys start in the rest of the program: what the menus start, and the cheat menu.
class KeyActions : public ScreenActions {
  public:
    // The hidden cheat menu, over the settings screen; its first opening earns "Cheater".
    virtual void chitmenu() = 0;
};

// Everything the keyboard commands touch.
struct KeyboardContext {
    Window& window;
    Canvas& canvas;
    Surface& surface;
    MenuScreens& menus;
    const Files& files;
    GameSession& session;
    const TSettings& settings;
    ScreenFlags& flags;
    Highscores& highscores;
    HighscoresScreen& highscoresScreen;
    const StartUp& startUp;
    KeyActions& actions;
};

// The keyboard commands: one handler that sees every key before any control does.
class Keyboard {
  public:
    explicit Keyboard(KeyboardContext context) : c_(context) {}

    void keyDown(int pressed, ShiftState shift);

  private:
    // The keys of a screen other than the game, with no game running.
    void screenKey(int pressed, ShiftState shift);

    KeyboardContext c_;
};

}  // namespace coilix
