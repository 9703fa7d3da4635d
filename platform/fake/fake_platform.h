#pragma once

// A deterministic platform for the tests: a canvas that records what is drawn, timers fired by
// hand, the data files in a fresh temporary folder, a fixed clock, scripted random numbers and a
// sound that counts its beeps. Never linked into the program. Each fake has a header of its own,
// for a test that needs only that one; this header builds the whole platform of them.

#include "platform/fake/fake_canvas.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_online.h"
#include "platform/fake/fake_resources.h"
#include "platform/fake/fake_services.h"
#include "platform/fake/fake_timers.h"
#include "platform/fake/fake_window.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace coilix::fake {

// Every fake, and the Platform that hands them to the program.
struct FakePlatform {
    FakePlatform(int width = 600, int height = 600) : canvas(width, height) {
        host.own = folder.path() / "program" / "coilix";
    }

    TempFolder folder;
    FakeCanvas canvas;
    FakeWindow window;
    FakeTimers timers;
    Files files{folder.path()};
    FakeResources resources;
    FixedClock clock;
    ScriptedRandom random;
    CountingSound sound;
    FakeNetwork network;
    FakeUiThread ui;
    FakeProgramHost host;
    // Every online function is off until a test gives it an address.
    Online online{network, ui, host, OnlineAddresses{}, ""};
    Platform platform{canvas, window, timers, files, resources, clock, random, sound, online};
};

}  // namespace coilix::fake
