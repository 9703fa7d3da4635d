#pragma once

#include "platform/files.h"
#include "settings/settings_record.h"

namespace coilix {

inline constexpr const char* kSettingsFile = "Settings.bin";

// The live settings and the copy kept with the saved game.
struct SettingsState {
    TSettings settings;
    TSettings savedSettings;
};

// Reads Settings.bin: its first whole record into `settings`, the second into `savedSettings`.
// Without the file, or when it does not hold even one whole record, the defaults apply and
// `savedSettings` is all zero. A partial record at the end counts as missing.
SettingsState loadSettings(const Files& files);

// Writes Settings.bin: `settings`, then `savedSettings`. One that could not be read in this run is
// left as it is.
void saveSettings(const Files& files, const SettingsState& state);
// Writes Settings.bin beside a saved game, whose settings it holds: one that could not be read in
// this run is a failure, UnreadFile, since the game would come back without them.
void saveSettingsWithGame(const Files& files, const SettingsState& state);

}  // namespace coilix
