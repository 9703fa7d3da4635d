/*
 * Runs a timer's handler on demand, but only while running() holds.
 */
#include "platform/fake/fake_timers.h"

namespace coilix::fake {

bool FakeTimer::fire() {
    if (!running()) return false;
    handler_();
    return true;
}

}  // namespace coilix::fake
