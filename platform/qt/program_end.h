#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/end_signals.h"

namespace coilix {

// The program's end saves, made once whichever way it ends, and the gate that keeps its handlers
// from running after them.
//
// Besides the player's own ways out (which make their saves themselves and then call saved()),
// the program ends when nobody is there to answer:
//   - a session's end signal (SIGTERM, SIGHUP, SIGINT): the saves, then the event loop ends and
//     the program with status 0;
//   - a lost display: the X server or the Wayland compositor went away (a logout that takes the
//     display down first, a crash, xkill). Qt's platform plugins then end the process at once
//     (Qt 6.4's X11 plugin with exit(1), its Wayland plugin with _exit(1)), each after saying so
//     in a warning. The warning is where the saves are made; an exit() while armed that came
//     without the warning makes them too. The program then ends with status 1 without running
//     destructors, which would meet threads still at work and a display that is gone.
// Failures of these saves go to standard error. No handler runs after the end's saves, and
// none of the ends above saves again after another's saves.
class ProgramEnd {
  public:
    ProgramEnd() = default;
    ~ProgramEnd();
    ProgramEnd(const ProgramEnd&) = delete;
    ProgramEnd& operator=(const ProgramEnd&) = delete;

    // From now on the end signals and a lost display make the end saves by `saves`, which
    // returns their failures. Only one program end may be armed at a time.
    void arm(std::function<std::string()> saves);
    // The event loop is over: nothing is watched any more.
    void disarm();

    // Runs a handler of the program, unless the end's saves have been made.
    void run(const std::function<void()>& handler) const {
        if (!over_.load()) handler();
    }
    bool over() const { return over_.load(); }
    // The player's own way out has made the saves.
    void saved() { over_.store(true); }

    // The session is ending: the saves, then the event loop ends with status 0.
    void endSession();
    // The display is gone: the saves, then the program ends with status 1. From a thread other
    // than the user interface's, the user-interface thread is asked to make them.
    [[noreturn]] void displayLost();

  private:
    // Makes the saves unless they were made; returns whether this call made them.
    bool makeSaves();

    std::function<std::string()> saves_;
    std::unique_ptr<EndSignals> signals_;
    std::atomic<bool> over_ = false;
    std::atomic<bool> saving_ = false;
};

// Whether a message of Qt's says that the connection to the display is gone.
bool saysDisplayLost(const char* message);

}  // namespace coilix
