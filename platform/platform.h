#pragma once

#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/online.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace coilix {

// Everything the program takes from its surroundings. The Qt shell and the tests' fake each
// build one of these and hand it to GameWindow.
struct Platform {
    Canvas& canvas;
    Window& window;
    TimerFactory& timers;
    Files& files;
    Resources& resources;
    Clock& clock;
    Random& random;
    Sound& sound;
    Online& online;
};

}  // namespace coilix
