#pragma once

#include "records/statistics.h"
#include "screens/surface.h"

namespace coilix {

// The statistics screen.
class StatisticsScreen {
  public:
    StatisticsScreen(Surface& surface, const TStatistics& statistics)
        : surface_(surface), statistics_(statistics) {}
    // Paints the screen; the caller adds the MENU tab.
    void paint();
    // Repaints the time-in-game line in place, in the font the screen left.
    void paintTimeLine();

  private:
    Surface& surface_;
    const TStatistics& statistics_;
};

}  // namespace coilix
