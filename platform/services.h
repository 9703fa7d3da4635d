#pragma once

#include <cstdint>
#include <string>

namespace coilix {

// Date and time in UTC, field by field, as the system clock gives them.
struct SystemTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t dayOfWeek = 0;  // 0 Sunday .. 6 Saturday
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;

    bool operator==(const SystemTime&) const = default;
};

// The clock and calendar of the user.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual SystemTime nowUtc() const = 0;
    virtual SystemTime nowLocal() const = 0;
    // A day in the user's short date format.
    virtual std::string shortDate(int year, int month, int day) const = 0;
    // Milliseconds from some fixed moment, never going back, whatever the wall clock does.
    virtual std::int64_t steadyMilliseconds() const = 0;
};

class Random {
  public:
    virtual ~Random() = default;
    virtual void seed(std::uint64_t value) = 0;
    // Uniform integer from 0 to n - 1 (0 when n <= 0).
    virtual int next(int n) = 0;
};

class Sound {
  public:
    virtual ~Sound() = default;
    // The system's default beep.
    virtual void beep() = 0;
};

}  // namespace coilix
