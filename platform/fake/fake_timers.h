#pragma once

// Timers that the tests fire by hand.

#include <functional>
#include <memory>
#include <utility>

#include "platform/timer.h"

namespace coilix::fake {

// A timer that fires only when a test fires it.
class FakeTimer final : public Timer {
  public:
    explicit FakeTimer(std::function<void()> handler) : handler_(std::move(handler)) {}
    void setInterval(int ms) override { interval_ = ms; }
    int interval() const override { return interval_; }
    void setEnabled(bool e) override { enabled_ = e; }
    bool enabled() const override { return enabled_; }
    // Fires the handler as the message loop would: only while the timer runs.
    // Returns whether it fired.
    bool fire();

  private:
    std::function<void()> handler_;
    int interval_ = 0;
    bool enabled_ = false;
};

// Makes fake timers, whatever the precision asked for.
class FakeTimers final : public TimerFactory {
  public:
    std::unique_ptr<Timer> createTimer(std::function<void()> onTimer, TimerPrecision) override {
        return std::make_unique<FakeTimer>(std::move(onTimer));
    }
};

// Fires a timer that the fake timers made; returns whether it fired.
inline bool fire(Timer& timer) {
    return static_cast<FakeTimer&>(timer).fire();
}

}  // namespace coilix::fake
