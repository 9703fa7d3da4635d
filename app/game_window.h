#pragma once

#include <string>

#include "app/program.h"
#include "platform/keys.h"

namespace coilix {

// The main window's events, each handed to the part of the program whose rules it is.
class GameWindow {
  public:
    explicit GameWindow(Program& program) : p_(program) {}

    // The window is created; then the start-up timer's two ticks (see StartUp).
    void create();
    // The window is asked to close: writes what the program keeps, and returns whether the window
    // may close. When a file cannot be written the failures are reported together and the window
    // stays open, so the player can make room and close again; a second close that fails the same
    // way closes it all the same.
    [[nodiscard]] bool close();
    // The session ends the program (it is logged out or shut down, or its terminal closed): the
    // saves of a close, with nobody there to answer a question. Returns the failures, one per
    // line; empty when everything was written.
    std::string saveForSessionEnd();
    // The session manager asks for the player's data before the session may end: the same saves,
    // and the program goes on.
    std::string saveForSessionManager();
    // Every key, before any control sees it (see Navigator).
    void keyDown(int key, ShiftState shift);
    // Any mouse button pressed over the surface, and the pointer moving over it.
    void press(int x, int y);
    void pointerMoved(int x, int y);
    // The window system gave the window another client area.
    void resize(int width, int height);
    // A key pressed in the name box, after keyDown has seen it.
    void nameBoxKeyDown(int key);

  private:
    Program& p_;
};

}  // namespace coilix
