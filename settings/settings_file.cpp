#include "settings/settings_file.h"

#include <span>

namespace coilix {

SettingsState loadSettings(const Files& files) {
    SettingsState state;
    state.settings = defaultSettings();
    const auto bytes = files.read(kSettingsFile);
    if (!bytes || bytes->size() < kSettingsRecordSize) return state;
    const std::span<const std::uint8_t> all(*bytes);
    state.settings = decodeSettings(all.first(kSettingsRecordSize));
    if (all.size() >= 2 * kSettingsRecordSize) {
        state.savedSettings = decodeSettings(all.subspan(kSettingsRecordSize, kSettingsRecordSize));
    }
    return state;
}

void savesettings(const Files& files, const SettingsState& state) {
    auto bytes = encodeSettings(state.settings);
    const auto saved = encodeSettings(state.savedSettings);
    bytes.insert(bytes.end(), saved.begin(), saved.end());
    files.write(kSettingsFile, bytes);
}

}  // namespace coilix
