#pragma once

#include <cstdint>
#include <functional>

#include "records/statistics.h"
#include "screens/surface.h"
#include "screens/view.h"

namespace coilix {

// The statistics screen.
class StatisticsScreen : public View {
  public:
    // `timeInGame` reads the running time up to now, counted or not.
    StatisticsScreen(Surface& surface, const TStatistics& statistics,
                     std::function<std::int32_t()> timeInGame)
        : surface_(surface), statistics_(statistics), timeInGame_(std::move(timeInGame)) {}
    void paint() override;
    // Repaints the time-in-game line in place, in the font the screen left.
    void paintTimeLine();

  private:
    Surface& surface_;
    const TStatistics& statistics_;
    std::function<std::int32_t()> timeInGame_;
};

}  // namespace coilix
