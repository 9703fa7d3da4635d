#include "platform/qt/instance_server.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/instance.h"

namespace coilix {

InstanceServer::InstanceServer(int listening, std::filesystem::path path,
                               std::function<void(const std::string& token)> onShow)
    : server_(std::make_unique<QLocalServer>()),
      path_(std::move(path)),
      onShow_(std::move(onShow)) {
    if (!server_->listen(static_cast<qintptr>(listening))) {
        ::close(listening);
        ::unlink(path_.c_str());
        return;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] { serve(); });
}

InstanceServer::~InstanceServer() {
    close();
}

void InstanceServer::close() {
    if (!server_) return;
    server_.reset();
    // Still the folder's holder: the file is this program's own.
    ::unlink(path_.c_str());
}

void InstanceServer::serve() {
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                // A request is one short line; anything longer is no start of the program's.
                if (socket->bytesAvailable() > static_cast<qint64>(kMaxTokenLength) + 16) {
                    socket->abort();
                }
                return;
            }
            const QByteArray line = socket->readLine().chopped(1);
            const std::optional<std::string> token =
                parseShowRequest(std::string_view(line.constData(), line.size()));
            if (token) {
                socket->write(kShownReply.data(), static_cast<qint64>(kShownReply.size()));
                socket->flush();
            }
            socket->disconnectFromServer();
            if (token) onShow_(*token);
        });
    }
}

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t found = reply->atom;
    std::free(reply);
    return found;
}

// Whether a window manager that follows the desktop conventions (EWMH) runs on the screen.
bool windowManagerRuns(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE) return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (reply == nullptr) return false;
    const bool runs = xcb_get_property_value_length(reply) == 4 &&
                      *static_cast<xcb_window_t*>(xcb_get_property_value(reply)) != XCB_NONE;
    std::free(reply);
    return runs;
}

// A launcher shows that the program is starting (a busy pointer, a button in a task bar) until
// the started program says it is up; the later start shows no window of its own, so the running
// program says it for the later start's startup id (the startup notification protocol's
// "remove" message, sent to the root window in pieces of 20 bytes).
void endLaunchFeedback(xcb_connection_t* connection, xcb_window_t root, xcb_window_t from,
                       const std::string& startupId) {
    // The id holds no space, quote or backslash (the request's rule), so it goes unquoted.
    std::string message = "remove: ID=" + startupId;
    message.push_back('\0');
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    for (std::size_t offset = 0; offset < message.size(); offset += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = from;
        event.type = offset == 0 ? begin : more;
        message.copy(reinterpret_cast<char*>(event.data.data8), 20, offset);
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
}

// Qt asks for the focus with the time of the last event the program saw, which is older than
// the focus that the player gave another window since: the X server ignores such a request, and
// a window manager refuses it as stealing the focus. The later start's startup id carries the
// time of the player's launch, which is newer; without a window manager the program may take
// the focus at once.
void activateOnX11(QWidget& widget, const std::string& startupId) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || widget.windowHandle() == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(widget.windowHandle()->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::optional<std::uint32_t> time = startupIdTime(startupId);
    if (!startupId.empty()) endLaunchFeedback(connection, root, window, startupId);
    if (!windowManagerRuns(connection, root)) {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window,
                            time ? *time : XCB_CURRENT_TIME);
    } else if (time) {
        // Without the launch's time Qt's own request is all there is to say.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom(connection, "_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 1;  // from an application
        event.data.data32[1] = *time;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}

}  // namespace

void bringToFront(QWidget& window, const std::string& token) {
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    // Before its first showing the window takes the front and the focus when it shows.
    if (!window.isVisible()) return;
    QWidget* modal = QApplication::activeModalWidget();
    QWidget& target = modal != nullptr ? *modal : window;
    window.raise();
    target.raise();
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("wayland")) {
        // Qt's Wayland plugin activates the window with this token when the compositor offers
        // activation (xdg-activation), and uses it up; a compositor without it leaves the
        // focus where it is.
        if (!token.empty()) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
        target.activateWindow();
        // Not used: the programs this one starts must not inherit it.
        qunsetenv("XDG_ACTIVATION_TOKEN");
        return;
    }
    target.activateWindow();
    if (platform == QLatin1String("xcb")) activateOnX11(target, token);
}

}  // namespace coilix
