#pragma once

#include <cstdint>
#include <string>

#include "records/achievements.h"
#include "screens/surface.h"
#include "screens/view.h"
#include "settings/settings_record.h"
#include "text/text_table.h"

namespace coilix {

// The achievements screen with its 22 progress rings.
class AchievementsScreen : public View {
  public:
    AchievementsScreen(Surface& surface, Achievements& achievements, const TextTable& texts,
                       const TSettings& settings)
        : surface_(surface), achievements_(achievements), texts_(texts), settings_(settings) {}
    // Paints the screen with a ring for each achievement, in the language chosen.
    void paint() override;
    // One achievement's ring, centred on (centreX, centreY) and filled to progress / goal, with its
    // title and condition to the right.
    void paintRing(int centreX, int centreY, std::int32_t progress, std::int32_t goal,
                   const std::string& title, const std::string& condition);

  private:
    Surface& surface_;
    Achievements& achievements_;
    const TextTable& texts_;
    const TSettings& settings_;
};

}  // namespace coilix
