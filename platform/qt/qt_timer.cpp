#include "platform/qt/qt_timer.h"

namespace coilix {

namespace {

// How far a precise timer may fall behind before it gives up making the firings up.
constexpr qint64 kMostIntervalsBehind = 20;

}  // namespace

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
    const qint64 interval = qint64{interval_} * 1'000'000;
    const qint64 now = clock_.nsecsElapsed();
    due_ += interval;
    if (now - due_ > kMostIntervalsBehind * interval) due_ = now + interval;
    // Whole milliseconds, rounded up: never before the firing is due.
    const qint64 wait = due_ > now ? (due_ - now + 999'999) / 1'000'000 : 0;
    timer_.start(static_cast<int>(wait));
}

void QtTimer::setInterval(int milliseconds) {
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
        due_ = clock_.nsecsElapsed() + qint64{interval_} * 1'000'000;
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

}  // namespace coilix
