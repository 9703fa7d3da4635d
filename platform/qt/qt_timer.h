#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "platform/tick_schedule.h"
#include "platform/timer.h"

namespace coilix {

// Runs every handler call of the program: catches what it throws and shows it, then hands what
// it drew to the window.
using Dispatcher = std::function<void(const std::function<void()>&)>;

// A coarse timer is a plain QTimer, which after a late firing goes on one interval from then. A
// precise one keeps to its TickSchedule: small delays are made up, a stall is not.
class QtTimer final : public Timer {
  public:
    QtTimer(std::function<void()> onTimer, TimerPrecision precision, Dispatcher dispatch);
    void setInterval(int milliseconds) override;
    int interval() const override { return interval_; }
    void setEnabled(bool enabled) override;
    bool enabled() const override { return enabled_; }

  private:
    void apply();
    void fired();
    void armForNext();

    std::function<void()> handler_;
    Dispatcher dispatch_;
    bool precise_;
    QTimer timer_;
    QElapsedTimer clock_;
    TickSchedule schedule_;  // in nanoseconds on clock_
    int interval_ = 0;
    bool enabled_ = false;
    unsigned generation_ = 0;  // changes whenever the handler restarts the timer
};

class QtTimerFactory final : public TimerFactory {
  public:
    explicit QtTimerFactory(Dispatcher dispatch) : dispatch_(std::move(dispatch)) {}
    std::unique_ptr<Timer> createTimer(std::function<void()> onTimer,
                                       TimerPrecision precision) override {
        return std::make_unique<QtTimer>(std::move(onTimer), precision, dispatch_);
    }

  private:
    Dispatcher dispatch_;
};

}  // namespace coilix
