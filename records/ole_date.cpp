/*
 * Converts between calendar dates and day counts by offsetting from a fixed epoch, where day 0 is
 * 30 December 1899 and day 2 is 1 January 1900.
 */
#include "records/ole_date.h"

#include <chrono>
#include <cmath>

namespace coilix {

namespace {

constexpr std::chrono::sys_days kEpoch{std::chrono::year{1899} / std::chrono::December / 30};
// 1 January 100 and 31 December 9999, the range of OLE dates.
constexpr double kFirst = -657434;
constexpr double kLast = 2958465;

}  // namespace

double oleDateOf(CivilDate date) {
    using namespace std::chrono;
    const sys_days day{year{date.year} / month{static_cast<unsigned>(date.month)} /
                       std::chrono::day{static_cast<unsigned>(date.day)}};
    return static_cast<double>((day - kEpoch).count());
}

std::optional<CivilDate> civilDateOf(double oleDate) {
    using namespace std::chrono;
    // NaN passes both comparisons, hence the separate test. The range must be checked before the
    // cast to int, which is undefined for values that do not fit. The limit kLast + 1 lets in
    // times during the last day, such as 2958465.75.
    if (!std::isfinite(oleDate) || oleDate < kFirst || oleDate >= kLast + 1) return std::nullopt;
    const year_month_day ymd{kEpoch + days{static_cast<int>(std::floor(oleDate))}};
    return CivilDate{static_cast<int>(ymd.year()),
                     static_cast<int>(static_cast<unsigned>(ymd.month())),
                     static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

}  // namespace coilix
