#pragma once

#include <QTimer>
#include <functional>

#include "platform/timer.h"

namespace coilix {

// Runs every handler call of the program: catches what it throws and shows it, then lets the
// surface repaint.
using Dispatcher = std::function<void(const std::function<void()>&)>;

class QtTimer final : public Timer {
  public:
    QtTimer(std::function<void()> onTimer, TimerPrecision precision, Dispatcher dispatch);
    void setInterval(int milliseconds) override;
    int interval() const override { return interval_; }
    void setEnabled(bool enabled) override;
    bool enabled() const override { return enabled_; }

  private:
    void apply();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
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
