#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace coilix {

// The signals by which a desktop session, a service manager or a terminal ends a program
// (SIGTERM, SIGHUP, SIGINT), turned into one call on the user-interface thread. The signal
// handler only writes a byte to a pipe that the event loop watches, so it is safe whatever the
// program was doing; the program then ends in its own time. Later signals change nothing: the
// call comes once.
class EndSignals {
  public:
    explicit EndSignals(std::function<void(int signal)> onEnd);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

  private:
    void received();

    std::function<void(int)> onEnd_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool ended_ = false;
};

}  // namespace coilix
