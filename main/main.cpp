// The process entry: builds the Qt platform around the program's main window and runs the
// message loop.

#include <malloc.h>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>

#include "app/data_files.h"
#include "app/game_window.h"
#include "online/addresses.h"
#include "online/update_key.h"
#include "platform/instance.h"
#include "platform/qt/instance_server.h"
#include "platform/qt/main_window.h"
#include "platform/qt/program_end.h"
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

// The token by which the desktop lets this start hand the focus over: Wayland's activation token,
// or X11's startup notification id. Empty when there is none or it cannot be sent.
std::string launchToken() {
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string token = value;
        if (coilix::parseShowRequest("show " + token)) return token;
    }
    return "";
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

    // One program per data folder, decided before anything reads the data files: a later start
    // shows the running program's window and ends. Without a folder there is nothing to guard;
    // the data files' own error says why.
    std::filesystem::path folder;
    try {
        folder = coilix::defaultDataFolder();
    } catch (const std::exception& error) {
        // Before any window: no home folder is found only where nobody sits at a desktop.
        std::fprintf(stderr, "coilix: %s\n", error.what());
        return 1;
    }
    std::error_code noFolder;
    std::filesystem::create_directories(folder, noFolder);
    coilix::InstanceLock lock(folder);
    const std::filesystem::path socket = coilix::instanceSocketPath(folder);
    int listening = -1;
    if (!noFolder) {
        switch (coilix::claimDataFolder(lock, socket, coilix::showRequest(launchToken()),
                                        std::chrono::seconds(10))) {
            case coilix::Claim::HandedOver:
                return 0;
            case coilix::Claim::NoAnswer:
                std::fprintf(stderr, "coilix: Coilix already runs on %s but does not answer\n",
                             folder.c_str());
                return 1;
            case coilix::Claim::Run:
                break;
        }
        // Listening at once: a later start that comes while this one still starts waits in the
        // socket's queue for the answer.
        listening = coilix::listenForLaterStarts(socket);
    }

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
        files = std::make_unique<coilix::Files>(folder, coilix::dataFileNames());
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Coilix"), QString::fromUtf8(error.what()));
        return 1;
    }

    // The picture at the screen's pixel density; the window follows it to other screens.
    QImage image;
    coilix::QtCanvas canvas(image);
    canvas.resize(600, 600, QGuiApplication::primaryScreen()->devicePixelRatio());
    coilix::MainWindow window(canvas);
    std::unique_ptr<coilix::InstanceServer> laterStarts;
    if (listening >= 0) {
        laterStarts = std::make_unique<coilix::InstanceServer>(
            listening, socket,
            [&window](const std::string& token) { coilix::bringToFront(window, token); });
    }
    // Once the program has made its end saves, no handler runs any more: a tick after the saves
    // must not end the saved game.
    coilix::ProgramEnd end;
    coilix::Dispatcher dispatcher = [&window, &end](const std::function<void()>& handler) {
        end.run([&] { dispatch(window, handler); });
    };

    coilix::QtResources resources;
    coilix::QtTimerFactory timers(dispatcher);
    coilix::QtClock clock;
    coilix::SystemRandom random;
    coilix::QtSound sound;
    coilix::QtNetwork network;
    coilix::QtUiThread ui(dispatcher);
    coilix::QtProgramHost host;
    // A new version that an update starts takes the folder over from this program, which ends.
    host.setBeforeStart([&] {
        if (laterStarts) laterStarts->close();
        lock.release();
    });
    coilix::Online online{network, ui, host, coilix::configuredAddresses(),
                          coilix::updatePublicKey()};
    coilix::Platform platform{canvas, window, timers, *files, resources,
                              clock,  random, sound,  online};

    coilix::Program program(platform);
    coilix::GameWindow game(program);
    window.setHandlers({
        .keyDown = [&](int key,
                       coilix::ShiftState shift) { dispatcher([&] { game.keyDown(key, shift); }); },
        .close =
            [&] {
                // The window goes unless the close keeps it: also when the close fails with an
                // error, or the end's saves were made already and it does not run.
                bool mayClose = true;
                dispatcher([&] { mayClose = game.close(); });
                if (!mayClose) return false;
                end.saved();
                return true;
            },
        .press = [&](int x, int y) { dispatcher([&] { game.press(x, y); }); },
        .move = [&](int x, int y) { dispatcher([&] { game.pointerMoved(x, y); }); },
        .nameBoxKeyDown = [&](int key) { dispatcher([&] { game.nameBoxKeyDown(key); }); },
        .control = dispatcher,
        .resized = [&](int width, int height) { dispatcher([&] { game.resize(width, height); }); },
        .ending = [&] { end.saved(); },
    });
    // Logging out, shutting down, a service manager's stop, a closed terminal and a lost display
    // end the program as closing its window does, but with nobody to ask: the saves are made, a
    // failure goes to standard error, and the program ends all the same.
    end.arm([&] { return game.saveForSessionEnd(); });
#if QT_CONFIG(sessionmanager)
    // A session manager asks for the player's data before the session may end; the program goes
    // on, as the session may go on too.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, [&](QSessionManager&) {
        if (end.over()) return;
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
    const int status = QApplication::exec();
    end.disarm();
    // The socket goes first, the folder's lock last, as the process ends.
    if (laterStarts) laterStarts->close();
    return status;
}
