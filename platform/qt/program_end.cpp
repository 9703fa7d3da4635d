#include "platform/qt/program_end.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>

namespace coilix {

namespace {

// The armed end, for Qt's message handler and the exit hook, which take no context.
std::atomic<ProgramEnd*> armed{nullptr};
QtMessageHandler previousHandler = nullptr;
bool exitHookRegistered = false;

// A thread other than the user interface's waits here for its saves.
std::mutex savesLock;
std::condition_variable savesMade;
bool savesDone = false;

void report(const std::string& failures) {
    if (!failures.empty()) std::fprintf(stderr, "coilix: %s\n", failures.c_str());
}

[[noreturn]] void endAfterLostDisplay() {
    std::fflush(nullptr);
    std::_Exit(1);
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler != nullptr) previousHandler(type, context, message);
    ProgramEnd* end = armed.load();
    if (end != nullptr && saysDisplayLost(message.toUtf8().constData())) end->displayLost();
}

// exit() while the event loop runs comes from a library that gave up (the program's own ways
// out only end the event loop): the display is as good as gone.
void onExit() {
    ProgramEnd* end = armed.load();
    if (end != nullptr) end->displayLost();
}

}  // namespace

bool saysDisplayLost(const char* message) {
    static constexpr const char* kLost[] = {
        "The X11 connection broke",
        "The Wayland connection broke",
        "The Wayland connection experienced a fatal error",
    };
    for (const char* start : kLost) {
        if (std::strncmp(message, start, std::strlen(start)) == 0) return true;
    }
    return false;
}

ProgramEnd::~ProgramEnd() {
    disarm();
}

void ProgramEnd::arm(std::function<std::string()> saves) {
    saves_ = std::move(saves);
    signals_ = std::make_unique<EndSignals>([this](int) { endSession(); });
    armed.store(this);
    previousHandler = qInstallMessageHandler(onMessage);
    if (!exitHookRegistered) {
        exitHookRegistered = true;
        std::atexit(onExit);
    }
}

void ProgramEnd::disarm() {
    ProgramEnd* self = this;
    if (!armed.compare_exchange_strong(self, nullptr)) return;
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    signals_.reset();
}

bool ProgramEnd::makeSaves() {
    if (over_.load() || saving_.exchange(true)) return false;
    std::string failures;
    try {
        failures = saves_();
    } catch (const std::exception& error) {
        failures = error.what();
    }
    // From here on no handler runs: a tick after the saves must not end the saved game.
    over_.store(true);
    report(failures);
    return true;
}

void ProgramEnd::endSession() {
    if (makeSaves()) QCoreApplication::exit(0);
}

void ProgramEnd::displayLost() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() == application->thread()) {
        makeSaves();
        endAfterLostDisplay();
    }
    // Another thread saw the connection go: the saves are the user-interface thread's, which
    // makes them at its next event and ends the program. Should it not come to them, this
    // thread ends it after a while, as Qt would have at once.
    if (!over_.load()) {
        QMetaObject::invokeMethod(
            application,
            [this] {
                makeSaves();
                {
                    std::lock_guard<std::mutex> lock(savesLock);
                    savesDone = true;
                }
                savesMade.notify_all();
                endAfterLostDisplay();
            },
            Qt::QueuedConnection);
        std::unique_lock<std::mutex> lock(savesLock);
        savesMade.wait_for(lock, std::chrono::seconds(10), [] { return savesDone; });
    }
    endAfterLostDisplay();
}

}  // namespace coilix
