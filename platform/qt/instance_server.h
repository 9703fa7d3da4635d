#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QWidget;

namespace coilix {

// The running program's side of the socket of later starts: each that asks it to show itself
// gets its answer, and `onShow` runs on the user-interface thread with the start's token.
class InstanceServer {
  public:
    // Takes over `listening`, a socket made by listenForLaterStarts on `path`.
    InstanceServer(int listening, std::filesystem::path path,
                   std::function<void(const std::string& token)> onShow);
    ~InstanceServer();
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

    // Stops listening and removes the socket; call it before the lock is let go, so that the
    // socket never outlives the program's hold on the folder.
    void close();

  private:
    void serve();

    std::unique_ptr<QLocalServer> server_;
    std::filesystem::path path_;
    std::function<void(const std::string&)> onShow_;
};

// Brings the program's window to the front: shown again when minimised, raised, and given the
// focus, with a modal box of the program's over it. `token` is the later start's: the Wayland
// activation token (XDG_ACTIVATION_TOKEN), or under X11 the startup notification id
// (DESKTOP_STARTUP_ID), whose time tells the window manager that the player asked for it.
void bringToFront(QWidget& window, const std::string& token);

}  // namespace coilix
