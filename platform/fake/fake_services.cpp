/*
 * Formats dates day first and deals out numbers below n, scripted ones before a computed sequence.
 */
#include "platform/fake/fake_services.h"

#include <cstdio>

namespace coilix::fake {

std::string FixedClock::shortDate(int year, int month, int day) const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
    return text;
}

int ScriptedRandom::next(int n) {
    asked.push_back(n);
    // Such a call is recorded but uses up no scripted number.
    if (n <= 0) return 0;
    if (!script.empty()) {
        const int value = script.front();
        script.pop_front();
        return value % n;
    }
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift leaves 31 bits, so the remainder is never negative.
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
}

}  // namespace coilix::fake
