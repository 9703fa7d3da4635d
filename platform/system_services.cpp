/*
 * Reads the wall clock as separate UTC or local fields, formats dates, and supplies steady time
 * and random integers. Each time query reads the clock once and derives all its fields from that
 * reading, so they cannot disagree when a second or a day turns over in between.
 */
#include "platform/system_services.h"

#include <chrono>
#include <ctime>

namespace coilix {

SystemTime SystemClock::nowUtc() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Rounds down to midnight UTC; what remains after subtracting it is the time of day.
    const auto days = floor<std::chrono::days>(now);
    const year_month_day date{days};
    const hh_mm_ss time{floor<milliseconds>(now - days)};
    SystemTime t;
    t.year = static_cast<std::uint16_t>(static_cast<int>(date.year()));
    t.month = static_cast<std::uint16_t>(static_cast<unsigned>(date.month()));
    t.day = static_cast<std::uint16_t>(static_cast<unsigned>(date.day()));
    t.dayOfWeek = static_cast<std::uint16_t>(weekday{days}.c_encoding());
    t.hour = static_cast<std::uint16_t>(time.hours().count());
    t.minute = static_cast<std::uint16_t>(time.minutes().count());
    t.second = static_cast<std::uint16_t>(time.seconds().count());
    t.milliseconds = static_cast<std::uint16_t>(time.subseconds().count());
    return t;
}

SystemTime SystemClock::nowLocal() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    SystemTime t;
    // std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    t.year = static_cast<std::uint16_t>(local.tm_year + 1900);
    t.month = static_cast<std::uint16_t>(local.tm_mon + 1);
    t.day = static_cast<std::uint16_t>(local.tm_mday);
    t.dayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
    t.hour = static_cast<std::uint16_t>(local.tm_hour);
    t.minute = static_cast<std::uint16_t>(local.tm_min);
    t.second = static_cast<std::uint16_t>(local.tm_sec);
    // std::tm has no fraction of a second, so it comes from the same reading: 1,234,567 ms leaves
    // 567.
    t.milliseconds = static_cast<std::uint16_t>(
        duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}

std::string SystemClock::shortDate(int year, int month, int day) const {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    char text[64];
    // The C locale's date format; strftime returns 0 when the text does not fit, which gives an
    // empty string.
    const std::size_t length = std::strftime(text, sizeof text, "%x", &date);
    return std::string(text, length);
}

std::int64_t SystemClock::steadyMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int SystemRandom::next(int n) {
    if (n <= 0) return 0;
    // Both bounds are inclusive: n = 6 gives 0 to 5. The check above keeps the upper bound from
    // falling below 0.
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

}  // namespace coilix
