#pragma once

#include <functional>
#include <memory>

namespace coilix {

// A window timer: it fires its handler every interval milliseconds while it is enabled and its
// interval is above 0. Setting the interval or enabling it restarts the count.
class Timer {
  public:
    virtual ~Timer() = default;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    bool running() const { return enabled() && interval() > 0; }
};

enum class TimerPrecision { Coarse, Precise };

class TimerFactory {
  public:
    virtual ~TimerFactory() = default;
    // The timer stops and is never fired again once the returned object is destroyed.
    virtual std::unique_ptr<Timer> createTimer(std::function<void()> onTimer,
                                               TimerPrecision precision) = 0;
};

}  // namespace coilix
