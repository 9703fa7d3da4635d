#pragma once

#include <string>

#include "screens/geometry.h"
#include "screens/surface.h"
#include "screens/view.h"
#include "settings/settings_record.h"

namespace coilix {

// The label of a link at the pointer, white on black, just above and right of it.
void paintLinkLabel(Surface& surface, int line, int x, int y);

// The help screen with the keys and the link to the encyclopedia article. Every movement draws it
// anew, so that the link's label follows the pointer.
class HelpScreen : public View {
  public:
    explicit HelpScreen(Surface& surface) : surface_(surface) {}

    void paint() override;
    Lead press(int x, int y, const Situation& situation) override;
    PointerDrawing pointerDrawing() const override { return PointerDrawing::UnderTheReminder; }
    bool hover(int x, int y, const Situation& situation) override;

    // The link's box, for drawing and for hit tests (strictly inside).
    Rect linkBox();

  private:
    Surface& surface_;
};

// The about screen with the version, the credits and, along its bottom, the band that links to
// the maker's site. Every movement draws it anew, as the help screen.
class AboutScreen : public View {
  public:
    AboutScreen(Surface& surface, std::string version)
        : surface_(surface), version_(std::move(version)) {}

    void paint() override;
    // The band opens the maker's site, which earns its achievement.
    Lead press(int x, int y, const Situation& situation) override;
    PointerDrawing pointerDrawing() const override { return PointerDrawing::UnderTheReminder; }
    bool hover(int x, int y, const Situation& situation) override;

    // Whether the point is in the bottom band.
    bool inBand(int x, int y);

  private:
    Surface& surface_;
    std::string version_;
};

}  // namespace coilix
