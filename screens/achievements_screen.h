#pragma once

#include <cstdint>
#include <string>

#include "records/achievements.h"
#include "screens/surface.h"
#include "settings/settings_record.h"
#include "text/text_table.h"

namespace coilix {

// The achievements screen with its 22 progress rings.
class AchievementsScreen {
  public:
    AchievementsScreen(Surface& surface, Achievements& achievements, const TextTable& texts,
                       const TSettings& settings, const std::int32_t& timeInGame)
        : surface_(surface),
          achievements_(achievements),
          texts_(texts),
          settings_(settings),
          timeInGame_(timeInGame) {}
    void achieve();
    void circle(int xc, int yc, std::int32_t dn, std::int32_t tt, const std::string& s1,
                const std::string& s2);

  private:
    Surface& surface_;
    Achievements& achievements_;
    const TextTable& texts_;
    const TSettings& settings_;
    const std::int32_t& timeInGame_;
};

}  // namespace coilix
