#pragma once

#include "platform/resources.h"
#include "screens/surface.h"

namespace coilix {

// The rating screen's strip of five stars: one 500 x 100 picture per number of lit stars, drawn
// centred below the title, and the five 100-pixel cells of the strip that the pointer chooses.
class StarStrip {
  public:
    StarStrip(Surface& surface, Resources& resources) : surface_(surface), resources_(resources) {}

    // The cell (1 to 5) that holds the point, strictly inside on all four sides; 0 for none, also
    // on the border between two cells.
    int cellAt(int x, int y) const;
    // The picture with `lit` stars ("star0" to "star5") at the strip's place.
    void draw(int lit);

  private:
    Surface& surface_;
    Resources& resources_;
};

}  // namespace coilix
