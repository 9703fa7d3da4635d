#include "platform/qt/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace coilix {

namespace {

constexpr std::array kEndSignals{SIGTERM, SIGHUP, SIGINT};

// The pipe's ends; the write end is the only thing the handler touches.
int pipeEnds[2] = {-1, -1};

extern "C" void onEndSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that has not been read: this one may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void(int signal)> onEnd) : onEnd_(std::move(onEnd)) {
    // Without a pipe the signals keep their default: they end the program at once.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { received(); });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kEndSignals) sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals() {
    if (!notifier_) return;
    // The program is ending and has written what it keeps: a signal now would only change its
    // exit status.
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    for (int signal : kEndSignals) sigaction(signal, &action, nullptr);
    notifier_.reset();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void EndSignals::received() {
    unsigned char byte = 0;
    int first = 0;
    while (::read(pipeEnds[0], &byte, 1) == 1) {
        if (first == 0) first = byte;
    }
    if (ended_ || first == 0) return;
    ended_ = true;
    onEnd_(first);
}

}  // namespace coilix
