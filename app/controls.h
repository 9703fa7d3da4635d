#pragma once

// What the screens made of controls share: the first-run agreement and the update offer.

#include "platform/canvas.h"

namespace coilix {

inline constexpr const char* kLicenseEnglish = "License_EN.txt";
inline constexpr const char* kLicenseRussian = "License_RU.txt";
// The agreement in the player's language that the update check downloads.
inline constexpr const char* kLicenseDownloaded = "License.txt";
// The window's colour behind the controls.
inline constexpr Color kCream = 0xFFFBF0;

}  // namespace coilix
