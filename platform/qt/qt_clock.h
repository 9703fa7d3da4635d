#pragma once

#include <QDate>
#include <QLocale>

#include "platform/system_services.h"

namespace coilix {

// The system clock, with dates in the desktop's short date format.
class QtClock final : public SystemClock {
  public:
    std::string shortDate(int year, int month, int day) const override {
        return QLocale::system()
            .toString(QDate(year, month, day), QLocale::ShortFormat)
            .toStdString();
    }
};

}  // namespace coilix
