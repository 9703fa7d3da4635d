#pragma once

#include <optional>

namespace coilix {

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CivilDate&) const = default;
};

// OLE Automation dates: days since 30 December 1899, here whole days only.
double oleDateOf(CivilDate date);
// The day of an OLE date (its fraction ignored), or nothing for a value outside the years 100 to
// 9999 (a damaged file).
std::optional<CivilDate> civilDateOf(double oleDate);

}  // namespace coilix
