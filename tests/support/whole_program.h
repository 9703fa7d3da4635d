#pragma once

#include "app/game_window.h"
#include "app/program.h"

namespace coilix {

// The whole program on a platform, built as main builds it: its parts, and the window that hands
// them the platform's events. The tests, the tools and the benchmark drive it through the
// window's events and look at the part they need.
struct WholeProgram : Program, GameWindow {
    explicit WholeProgram(Platform& platform)
        : Program(platform), GameWindow(static_cast<Program&>(*this)) {}
};

}  // namespace coilix
