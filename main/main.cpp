// The process entry: builds the Qt platform around the program's main window and runs the
// message loop.

#include <malloc.h>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <cstdio>
#include <exception>
#include <functional>

#include "app/game_window.h"
#include "online/addresses.h"
#include "online/update_key.h"
#include "platform/qt/end_signals.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_network.h"
#include "platform/qt/qt_online.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_sound.h"
#include "platform/qt/qt_timer.h"
#if defined(COILIX_WAYLAND_BUFFERS)
#include "platform/qt/wayland_buffers.h"
#endif

namespace {

// Every event handler and timer of the program runs through here: an error it throws is shown
// in a message box and the program goes on; afterwards what it drew reaches the window.
void dispatch(coilix::MainWindow& window, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        window.showError(error.what());
    }
    window.surface().present();
}

// Failures of the saves made when nobody is there to answer a message box.
void reportUnanswered(const std::string& failures) {
    if (!failures.empty()) std::fprintf(stderr, "coilix: %s\n", failures.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures, surfaces and the start-up logo are large blocks: each gets pages of its own that
    // go back to the system when it is freed. By default the allocator raises this threshold
    // after the first such block is freed, and the later ones stay in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // A frame hands X only the few cells that changed: sent plainly they cost less than through
    // shared memory, whose completion events wake the program once more for every frame.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("coilix"));
    // Desktops that match windows to their desktop entry by this name (Wayland) find the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.coilix.Coilix"));
#if defined(COILIX_WAYLAND_BUFFERS)
    // A window drawn in software keeps its title bar and frame without the OpenGL driver.
    coilix::useSoftwareWaylandBuffers();
#endif

    std::unique_ptr<coilix::Files> files;
    try {
        files = std::make_unique<coilix::Files>(coilix::defaultDataFolder());
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Coilix"), QString::fromUtf8(error.what()));
        return 1;
    }

    // The picture at the screen's pixel density; the window follows it to other screens.
    QImage image;
    coilix::QtCanvas canvas(image);
    canvas.resize(600, 600, QGuiApplication::primaryScreen()->devicePixelRatio());
    coilix::MainWindow window(canvas);
    // Once the session has ended the program, no handler runs any more: a tick after the saves
    // must not end the saved game.
    bool ended = false;
    coilix::Dispatcher dispatcher = [&window, &ended](const std::function<void()>& handler) {
        if (!ended) dispatch(window, handler);
    };

    coilix::QtResources resources;
    coilix::QtTimerFactory timers(dispatcher);
    coilix::QtClock clock;
    coilix::SystemRandom random;
    coilix::QtSound sound;
    coilix::QtNetwork network;
    coilix::QtUiThread ui(dispatcher);
    coilix::QtProgramHost host;
    coilix::Online online{network, ui, host, coilix::configuredAddresses(),
                          coilix::updatePublicKey()};
    coilix::Platform platform{canvas, window, timers, *files, resources,
                              clock,  random, sound,  online};

    coilix::GameWindow game(platform);
    window.setHandlers({
        .keyDown = [&](int key,
                       coilix::ShiftState shift) { dispatcher([&] { game.keyDown(key, shift); }); },
        .close =
            [&] {
                coilix::CloseAction action = coilix::CloseAction::Free;
                dispatcher([&] { game.close(action); });
                return action == coilix::CloseAction::Free;
            },
        .press = [&](int x, int y) { dispatcher([&] { game.press(x, y); }); },
        .move = [&](int x, int y) { dispatcher([&] { game.pointerMoved(x, y); }); },
        .nameBoxKeyDown = [&](int key) { dispatcher([&] { game.nameBoxKeyDown(key); }); },
        .control = dispatcher,
        .resized = [&](int width, int height) { dispatcher([&] { game.resize(width, height); }); },
    });
    // Logging out, shutting down, a service manager's stop and a closed terminal end the program
    // as closing its window does, but with nobody to ask: the saves are made, a failure goes to
    // standard error, and the program ends all the same.
    coilix::EndSignals endSignals([&](int) {
        std::string failures;
        try {
            failures = game.saveForSessionEnd();
        } catch (const std::exception& error) {
            failures = error.what();
        }
        ended = true;
        reportUnanswered(failures);
        QCoreApplication::exit(0);
    });
#if QT_CONFIG(sessionmanager)
    // A session manager asks for the player's data before the session may end; the program goes
    // on, as the session may go on too.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, [&](QSessionManager&) {
        if (ended) return;
        try {
            reportUnanswered(game.saveForSessionManager());
        } catch (const std::exception& error) {
            reportUnanswered(error.what());
        }
    });
#endif
    // The program gives the window its start-up shape; it opens in the middle of the screen.
    dispatcher([&] { game.create(); });
    window.centreOnScreen();
    window.show();
    return QApplication::exec();
}
