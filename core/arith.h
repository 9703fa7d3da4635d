#pragma once

#include <cmath>
#include <cstdint>

namespace coilix {

// Round a quotient to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline std::int64_t roundHalfEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    std::int64_t result = static_cast<std::int64_t>(lower);
    if (fraction > 0.5 || (fraction == 0.5 && (result % 2 != 0))) ++result;
    return result;
}

// The quotient of two integers rounded to the nearest, halves to the even neighbour: how the
// screens round their sizes and positions.
inline int roundDiv(std::int64_t numerator, std::int64_t denominator) {
    return static_cast<int>(
        roundHalfEven(static_cast<double>(numerator) / static_cast<double>(denominator)));
}

// The same rounding done in integers: exact where a double quotient would put a half a hair above
// or below.
inline std::int64_t roundDivHalfEven(std::int64_t numerator, std::int64_t denominator) {
    if (denominator < 0) numerator = -numerator, denominator = -denominator;
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) --quotient, remainder += denominator;  // floor division
    const std::int64_t twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
    return quotient;
}

}  // namespace coilix
