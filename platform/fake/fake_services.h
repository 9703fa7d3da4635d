#pragma once

// The clock, the random numbers and the sound of the tests: a clock that stands still, numbers
// a test scripts and a sound that counts its beeps.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace coilix::fake {

// A clock that stands where the test sets it. Dates read day.month.year.
class FixedClock final : public Clock {
  public:
    SystemTime nowUtc() const override { return now; }
    SystemTime nowLocal() const override { return now; }
    std::string shortDate(int year, int month, int day) const override;
    std::int64_t steadyMilliseconds() const override { return steady; }
    SystemTime now{2026, 12, 2, 15, 10, 30, 0, 0};
    std::int64_t steady = 0;
};

// Hands out the scripted numbers first (each taken modulo n), then a fixed sequence.
class ScriptedRandom final : public Random {
  public:
    void seed(std::uint64_t value) override { seeded = value; }
    int next(int n) override;
    std::deque<int> script;
    std::optional<std::uint64_t> seeded;
    std::vector<int> asked;  // the n of every call

  private:
    std::uint64_t state_ = 12345;
};

// A sound that counts its beeps.
class CountingSound final : public Sound {
  public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

}  // namespace coilix::fake
