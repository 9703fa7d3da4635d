#include "platform/qt/qt_timer.h"

namespace coilix {

QtTimer::QtTimer(std::function<void()> onTimer, TimerPrecision precision, Dispatcher dispatch) {
    timer_.setTimerType(precision == TimerPrecision::Precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(
        &timer_, &QTimer::timeout,
        [handler = std::move(onTimer), dispatch = std::move(dispatch)] { dispatch(handler); });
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
    if (enabled_ && interval_ > 0) {
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

}  // namespace coilix
