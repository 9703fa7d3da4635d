/*
 * Calls a handler through the dispatcher at a set interval. A coarse timer repeats by itself; a
 * precise one is single-shot and is armed again after each firing, for the wait its schedule
 * returns. Changes of interval or state go through apply(), which raises the generation so that
 * fired() notices a change made by the handler.
 */
#include "platform/qt/qt_timer.h"

namespace coilix {

QtTimer::QtTimer(std::function<void()> onTimer, TimerPrecision precision, Dispatcher dispatch)
    : handler_(std::move(onTimer)),
      dispatch_(std::move(dispatch)),
      precise_(precision == TimerPrecision::Precise) {
    timer_.setTimerType(precise_ ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer_.setSingleShot(precise_);
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] { fired(); });
}

void QtTimer::fired() {
    const unsigned generation = generation_;
    dispatch_(handler_);
    // The handler stopped or restarted the timer: its own schedule stands.
    if (!precise_ || generation != generation_ || !running()) return;
    armForNext();
}

void QtTimer::armForNext() {
    // A wait of 2,100,000 ns becomes 3 ms; exactly 2,000,000 stays 2.
    const qint64 wait = schedule_.fired(clock_.nsecsElapsed());
    // Whole milliseconds, rounded up: never before the firing is due.
    timer_.start(static_cast<int>((wait + 999'999) / 1'000'000));
}

void QtTimer::setInterval(int milliseconds) {
    // Setting the same interval again does not restart the running wait.
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    apply();
}

void QtTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    apply();
}

void QtTimer::apply() {
    ++generation_;
    if (enabled_ && interval_ > 0) {
        schedule_.start(clock_.nsecsElapsed(), qint64{interval_} * 1'000'000);
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

}  // namespace coilix
