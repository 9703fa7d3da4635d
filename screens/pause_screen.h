#pragma once

#include "screens/surface.h"
#include "screens/view.h"

namespace coilix {

// The pause screen: its title and hint over the field, or on a cleared one as the cheat chooses.
// Its SAVE GAME tab and MENU tab are the navigator's.
class PauseScreen : public View {
  public:
    PauseScreen(Surface& surface, const TSettings& settings)
        : surface_(surface), settings_(settings) {}

    void paint() override;

  private:
    Surface& surface_;
    const TSettings& settings_;
};

}  // namespace coilix
