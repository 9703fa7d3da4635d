#pragma once

#include <string>

#include "screens/geometry.h"
#include "screens/surface.h"
#include "settings/settings_record.h"

namespace coilix {

// The help screen with the keys and the encyclopedia link, and the about screen with the version,
// the credits and the link band to the maker's site.
class InfoScreens {
  public:
    InfoScreens(Surface& surface, std::string version)
        : surface_(surface), version_(std::move(version)) {}

    // Each paints its screen; the caller adds the MENU tab.
    void paintHelp();
    void paintAbout();

    // The help link box, for drawing and for hit tests (strictly inside).
    Rect helpLinkBox();
    // Whether the point is in the about screen's bottom band, the link to the maker's site.
    bool inAboutBand(int x, int y);
    // The label of a link at the pointer, white on black, just above and right of it; the hand.
    void linkLabel(int line, int x, int y);

  private:
    Surface& surface_;
    std::string version_;
};

}  // namespace coilix
