/*
 * Queues tasks for the user-interface thread, and gives the program access to its own file, its
 * successor's launch and facts about the machine. The file path is read once, at construction, and
 * the replaceability check works on that copy. A hook set beforehand runs ahead of a launch.
 * Failed address or screen queries give empty values.
 */
#include "platform/qt/qt_online.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QUrl>
#include <array>

#include "platform/files.h"

namespace coilix {

void QtUiThread::post(std::function<void()> task) {
    // Queued on the application object, which lives in the user-interface thread; Qt drops the
    // event when the application is gone.
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    // The lambda holds its own copy of the dispatcher, so a queued task can outlive this object.
    QMetaObject::invokeMethod(
        application, [dispatch = dispatch_, task = std::move(task)] { dispatch(task); },
        Qt::QueuedConnection);
}

QtProgramHost::QtProgramHost() : ownFile_(QCoreApplication::applicationFilePath().toStdString()) {}

bool QtProgramHost::canReplaceOwnFile() const {
    return programFileReplaceable(ownFile_);
}

bool QtProgramHost::start(const std::filesystem::path& file) {
    // Runs before the launch is tried, so its effects remain even when the start fails.
    if (beforeStart_) beforeStart_();
    return QProcess::startDetached(QString::fromStdString(file.string()), {},
                                   QString::fromStdString(file.parent_path().string()));
}

std::string QtProgramHost::localAddress() const {
    // The extra byte stays zero, ending the name even if gethostname truncates it.
    std::array<char, 129> name{};
    if (::gethostname(name.data(), 128) != 0) return "";
    addrinfo hints{};
    // IPv4 results only, which the sockaddr_in cast below relies on.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.data(), nullptr, &hints, &found) != 0 || found == nullptr) return "";
    std::array<char, INET_ADDRSTRLEN> text{};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool ok = ::inet_ntop(AF_INET, &address->sin_addr, text.data(), text.size()) != nullptr;
    ::freeaddrinfo(found);
    return ok ? std::string(text.data()) : std::string();
}

Size QtProgramHost::screenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    // Logical size to device pixels: 1280x720 at ratio 1.5 gives 1920x1080.
    const QSize size = screen->size() * screen->devicePixelRatio();
    return {size.width(), size.height()};
}

}  // namespace coilix

namespace coilix {

void QtProgramHost::openUrl(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace coilix
