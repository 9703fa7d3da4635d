#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/services.h"
#include "platform/timer.h"
#include "records/statistics.h"

namespace coilix {

// Everything the running-time clock touches.
struct RunningClockContext {
    const Clock& clock;
    TStatistics& statistics;
    // Makes the time line's timer, which wakes every second only while the statistics screen
    // shows its time line.
    TimerFactory& timers;
    // Whether the statistics screen shows, and its time line drawn anew.
    std::function<bool()> timeLineShown;
    std::function<void()> paintTimeLine;
};

// The program's running time in whole seconds, counted from a steady clock whenever it is needed
// (shown, judged or saved) instead of by a timer waking every second, so that an idle program
// does not wake at all.
class RunningClock {
  public:
    explicit RunningClock(RunningClockContext context);

    // Adds the whole seconds passed since the last count to the statistics.
    void count();
    // The time in game with the whole seconds not yet counted: what count() would leave.
    std::int32_t timeInGame() const;
    // Counts, then counts no more until resumed: the statistics are about to be saved.
    void stop();
    // Counts from now on; the time line ticks again when its screen shows.
    void resume();
    // The statistics screen opened: counted up to now, its time line ticking.
    void showLive();
    // The time line's timer, for whoever drives the program without a window.
    Timer& timeLineTimer() { return *timeLineTimer_; }

  private:
    // One tick of the time line: counts, and draws the line while the statistics screen shows
    // it; when it does not, the timer stops.
    void tick();

    RunningClockContext c_;
    std::unique_ptr<Timer> timeLineTimer_;
    std::int64_t countedUntil_ = 0;  // steady milliseconds counted so far
    bool stopped_ = false;
};

}  // namespace coilix
