/*
 * Counts running time on demand from the difference between a steady clock and countedUntil_, with
 * a one-second timer only to redraw the time line; stop() and resume() bracket a save.
 */
#include "app/running_clock.h"

namespace coilix {

RunningClock::RunningClock(RunningClockContext context)
    : c_(std::move(context)),
      timeLineTimer_(c_.timers.createTimer([this] { tick(); }, TimerPrecision::Coarse)) {
    timeLineTimer_->setInterval(1000);
    timeLineTimer_->setEnabled(false);
}

void RunningClock::count() {
    if (stopped_) return;
    const std::int64_t elapsed = c_.clock.steadyMilliseconds() - countedUntil_;
    if (elapsed < 1000) return;
    countSeconds(c_.statistics, elapsed / 1000);
    // Moves on by whole seconds only, so no fraction is lost: after 2750 ms, 2 seconds are counted
    // and 750 ms remain for the next count.
    countedUntil_ += elapsed / 1000 * 1000;
}

std::int32_t RunningClock::timeInGame() const {
    TStatistics counted = c_.statistics;
    const std::int64_t elapsed = c_.clock.steadyMilliseconds() - countedUntil_;
    if (!stopped_ && elapsed >= 1000) countSeconds(counted, elapsed / 1000);
    return counted.timeInGame;
}

void RunningClock::stop() {
    count();
    stopped_ = true;
    timeLineTimer_->setEnabled(false);
}

void RunningClock::resume() {
    stopped_ = false;
    // Skips the time spent stopped.
    countedUntil_ = c_.clock.steadyMilliseconds();
    if (c_.timeLineShown()) timeLineTimer_->setEnabled(true);
}

void RunningClock::showLive() {
    timeLineTimer_->setEnabled(true);
}

void RunningClock::tick() {
    count();
    if (c_.timeLineShown()) {
        c_.paintTimeLine();
        return;
    }
    timeLineTimer_->setEnabled(false);
}

}  // namespace coilix
