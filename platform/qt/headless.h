#pragma once

// A whole Qt platform around an off-screen surface of any size, for the screenshot tool and the
// benchmarks: the real canvas and resources, timers that never fire, a hidden window, a silent
// sound, no online addresses and the data files in a temporary folder.

#include <QImage>
#include <filesystem>

#include "platform/platform.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_network.h"
#include "platform/qt/qt_online.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_timer.h"
#include "platform/system_services.h"

namespace coilix {

class Silence final : public Sound {
  public:
    void beep() override {}
};

struct HeadlessPlatform {
    // A W x H surface at the given device pixel ratio.
    HeadlessPlatform(int width, int height, std::filesystem::path dataFolder, qreal ratio = 1)
        : files(std::move(dataFolder)),
          canvas(image),
          timers([](const std::function<void()>&) {}),
          window((canvas.resize(width, height, ratio), canvas)) {}

    QImage image;
    Files files;
    QtCanvas canvas;
    QtResources resources;
    QtTimerFactory timers;
    MainWindow window;
    QtClock clock;
    SystemRandom random;
    Silence sound;
    QtNetwork network;
    QtUiThread ui{[](const std::function<void()>&) {}};
    QtProgramHost host;
    // Nothing here goes online.
    Online online{network, ui, host, OnlineAddresses{}, ""};
    Platform platform{canvas, window, timers, files, resources, clock, random, sound, online};

    // The surface as it stands, with every drawing operation finished.
    QImage snapshot() {
        canvas.end();
        QImage copy = image.copy();
        canvas.begin();
        return copy;
    }
};

}  // namespace coilix
