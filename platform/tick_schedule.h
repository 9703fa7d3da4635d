#pragma once

#include <cstdint>

namespace coilix {

// When a repeating timer fires next. Each firing is due one interval after the previous one was
// due, not after it happened, so a firing that comes a little late (the event loop was busy
// painting) is followed by the next one at once and the count of firings over time is the one
// asked for. A firing that comes more than kMostLate late means the program was held up (the
// machine stalled, swapped or was suspended): those firings are not made up, and the next one is
// due one interval after this one, so that a stall loses time and never brings a burst.
// Times are nanoseconds on a steady clock.
class TickSchedule {
  public:
    static constexpr std::int64_t kMostLate = 100'000'000;

    // The timer starts at `now`: the first firing is due one interval later.
    void start(std::int64_t now, std::int64_t interval) {
        interval_ = interval;
        due_ = now + interval;
    }

    // The firing that was due has come, at `now`: returns how long to wait for the next one,
    // in nanoseconds (0: at once).
    std::int64_t fired(std::int64_t now) {
        if (now - due_ > kMostLate) {
            due_ = now + interval_;
        } else {
            due_ += interval_;
        }
        return due_ > now ? due_ - now : 0;
    }

  private:
    std::int64_t interval_ = 0;
    std::int64_t due_ = 0;
};

}  // namespace coilix
