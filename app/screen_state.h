#pragma once

#include "screens/view.h"

namespace coilix {

// The controls that can stand over the surface, hiding it: the first-run agreement and the offer
// of another version. The screen beneath stays as it was and shows again when they close.
enum class Cover { None, Agreement, UpdateOffer };

// What is on view: the screen, the SAVE GAME tab of the pause screen, and what covers them.
struct ScreenState {
    Screen screen = Screen::StartUpPictures;
    // Live from the pause until a key that opens another screen, the MENU tab, or the start;
    // while it is live no reminder line is drawn, even over a screen opened on top of the pause
    // screen by a key that leaves it live.
    bool saveTabLive = false;
    Cover cover = Cover::None;

    bool operator==(const ScreenState&) const = default;
};

}  // namespace coilix
