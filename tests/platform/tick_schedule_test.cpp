// The precise timers' schedule on a fake clock: small delays are made up, a stall is not.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/tick_schedule.h"

namespace coilix {
namespace {

constexpr std::int64_t kMs = 1'000'000;

// A timer on a fake clock: the program runs its handler for `work` at each firing and is held up
// (stopped, swapped out) from `holdFrom` for `holdFor`, during which nothing fires. Returns the
// times of the firings up to `until`.
std::vector<std::int64_t> firings(std::int64_t interval, std::int64_t work, std::int64_t holdFrom,
                                  std::int64_t holdFor, std::int64_t until) {
    TickSchedule schedule;
    std::int64_t now = 0;
    schedule.start(now, interval);
    std::int64_t due = interval;
    std::vector<std::int64_t> times;
    while (true) {
        now = std::max(now, due);
        if (now >= holdFrom && now < holdFrom + holdFor) now = holdFrom + holdFor;
        if (now > until) break;
        times.push_back(now);
        now += work;
        due = now + schedule.fired(now);
    }
    return times;
}

// Guards the stall: the burst that made up every missed firing after the program was held up,
// during which the player could not steer.
TEST(TickSchedule, AfterAHoldTheNextFiringComesOneIntervalAfterTheResumption) {
    struct Case {
        std::int64_t interval, holdFor;
    };
    for (const Case c : {Case{501 * kMs, 6000 * kMs}, Case{1 * kMs, 6000 * kMs},
                         Case{11 * kMs, 112 * kMs}, Case{1 * kMs, 102 * kMs}}) {
        SCOPED_TRACE(::testing::Message() << c.interval / kMs << " ms held " << c.holdFor / kMs);
        const std::int64_t holdFrom = 2000 * kMs + c.interval / 3;
        const std::int64_t resumed = holdFrom + c.holdFor;
        const auto times = firings(c.interval, 0, holdFrom, c.holdFor, resumed + 10 * c.interval);
        std::vector<std::int64_t> after;
        for (std::int64_t t : times)
            if (t >= resumed) after.push_back(t);
        ASSERT_EQ(after.size(), 11u);
        EXPECT_EQ(after[0], resumed);  // the firing that fell due during the hold
        for (std::size_t i = 1; i < after.size(); ++i)
            EXPECT_EQ(after[i] - after[i - 1], c.interval) << "firing " << i << " after resuming";
    }
}

// Guards the making up: a timer that resets its schedule on every late firing falls behind the
// count asked for (1 000 a second at the fastest speed) whenever the event loop is busy.
TEST(TickSchedule, DelaysUpToATenthOfASecondAreMadeUp) {
    struct Case {
        std::int64_t interval, work, holdFor;
    };
    for (const Case c : {Case{1 * kMs, kMs / 10, 0}, Case{1 * kMs, 0, 100 * kMs},
                         Case{1 * kMs, kMs / 3, 60 * kMs}, Case{10 * kMs, kMs, 99 * kMs}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.interval << " ns, work " << c.work << ", held " << c.holdFor);
        const std::int64_t second = 1000 * kMs;
        const auto times = firings(c.interval, c.work, second / 2, c.holdFor, second);
        EXPECT_EQ(static_cast<std::int64_t>(times.size()), second / c.interval);
        // The firings missed while held come at once, one after the other.
        if (c.holdFor > 0) {
            std::size_t atOnce = 0;
            for (std::size_t i = 1; i < times.size(); ++i)
                if (times[i] - times[i - 1] == c.work) ++atOnce;
            EXPECT_GE(atOnce, static_cast<std::size_t>(c.holdFor / c.interval) - 1);
        }
    }
}

}  // namespace
}  // namespace coilix
