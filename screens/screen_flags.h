#pragma once

#include <cstdint>

namespace coilix {

// Which screen is showing: each screen's drawing sets its own flag, leaving it clears it.
// Several may be set at once; the pointer dispatch tests them in a fixed order.
struct ScreenFlags {
    std::uint8_t menuOpen = 0;
    std::uint8_t gameMenuOpen = 0;
    std::uint8_t resultsMenuOpen = 0;
    std::uint8_t programmeMenuOpen = 0;
    std::uint8_t confirmOpen = 0;
    std::uint8_t exitOpen = 0;
    std::uint8_t helpOpen = 0;
    std::uint8_t aboutOpen = 0;
    std::uint8_t feedbackOpen = 0;
    std::uint8_t statsOpen = 0;
    std::int32_t highscoresOpen = 0;
    std::int32_t settingsOpen = 0;
    std::int32_t cheatsOpen = 0;
    std::uint8_t saveButtonShown = 0;
};

}  // namespace coilix
