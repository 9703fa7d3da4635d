#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/services.h"
#include "text/language.h"

namespace coilix {

// The settings record: the player's settings, the cheat flags, the current game's clock and
// distance, and the online services' values. 100 bytes in Settings.bin.
struct TSettings {
    std::uint8_t autopilot1 = 0;
    std::uint8_t autopilot2 = 0;
    std::uint8_t morePoints = 0;
    std::uint8_t passWalls = 0;
    std::uint8_t passSelf = 0;
    std::uint8_t noGrowth = 0;
    std::uint8_t pauseNoClear = 0;
    std::uint8_t pauseSpeedChange = 0;
    std::uint8_t fullScreen = 0;
    std::uint8_t superWins = 0;
    std::uint8_t soundOn = 0;
    std::uint8_t unused11 = 0;
    std::int32_t speedDelay = 0;  // tick length - 1, in milliseconds, 0..1000
    std::uint8_t cursorsOn = 0;
    std::array<std::uint8_t, 3> unused17{};
    Language language{};  // four bytes; 0 in an empty record
    std::int32_t gameSeconds = 0;
    std::int32_t gameDistance = 0;
    SystemTime lastReportDate;
    std::string installId;  // at most 50 single-byte characters
    std::uint8_t ratingSent = 0;

    bool operator==(const TSettings&) const = default;
};

// Every one-byte flag of the record is on when it is not 0. The byte itself is kept as it was
// read, so a file written by another version comes back unchanged.
inline bool isOn(std::uint8_t flag) {
    return flag != 0;
}

inline constexpr std::size_t kSettingsRecordSize = 100;
inline constexpr std::size_t kInstallIdCapacity = 50;

// A fresh installation: speed 50, sound off, custom cursors, English, no cheats.
TSettings defaultSettings();

std::vector<std::uint8_t> encodeSettings(const TSettings& record);
// `bytes` is exactly one record.
TSettings decodeSettings(std::span<const std::uint8_t> bytes);

// The speed shown to the player and kept with highscores: 0 (slowest) .. 100.
int speedOf(const TSettings& record);

}  // namespace coilix
