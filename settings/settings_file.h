#pragma once

#include "platform/files.h"
#include "settings/settings_record.h"

namespace coilix {

inline constexpr const char* kSettingsFile = "Settings.bin";
// A whole new Settings.bin written beside it while a game is saved, until it takes its place.
inline constexpr const char* kPendingSettingsFile = "Settings.bin.pending";

// The live settings and the copy kept with the saved game.
struct SettingsState {
    TSettings settings;
    TSettings savedSettings;
};

// Reads Settings.bin: its first whole record into `settings`, the second into `savedSettings`.
// Without the file, or when it does not hold even one whole record, the defaults apply and
// `savedSettings` is all zero. A partial record at the end counts as missing.
SettingsState loadSettings(const Files& files);

// The bytes of Settings.bin: `settings`, then `savedSettings`.
std::vector<std::uint8_t> encodeSettingsFile(const SettingsState& state);

// Writes Settings.bin: `settings`, then `savedSettings`. One that could not be read in this run is
// left as it is. A pending Settings.bin that a failed save of a game left goes: this one is newer.
void saveSettings(const Files& files, const SettingsState& state);

}  // namespace coilix
