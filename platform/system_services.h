#pragma once

#include <random>

#include "platform/services.h"

namespace coilix {

class SystemClock : public Clock {
  public:
    SystemTime nowUtc() const override;
    SystemTime nowLocal() const override;
    // Formats with the C library's "%x" in the user's LC_TIME locale.
    std::string shortDate(int year, int month, int day) const override;
    std::int64_t steadyMilliseconds() const override;
};

class SystemRandom final : public Random {
  public:
    void seed(std::uint64_t value) override { engine_.seed(value); }
    int next(int n) override;

  private:
    std::mt19937_64 engine_{0x5EED};
};

}  // namespace coilix
