#pragma once

#include "screens/surface.h"

namespace coilix {

// What a paused game shows: the pause screen, and the red line at the bottom of any other screen
// drawn over it.
class PauseScreen {
  public:
    explicit PauseScreen(Surface& surface, const TSettings& settings)
        : surface_(surface), settings_(settings) {}

    // The title and the hint, over the field or on a cleared one as the cheat chooses. The
    // caller adds the corner tabs.
    void paint();
    // The red reminder line.
    void paintReminderLine();

  private:
    Surface& surface_;
    const TSettings& settings_;
};

}  // namespace coilix
