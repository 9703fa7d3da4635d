#include "settings/settings_file.h"

#include "platform/byte_io.h"

namespace coilix {

SettingsState loadSettings(const Files& files) {
    SettingsState state;
    state.settings = defaultSettings();
    const auto bytes = files.read(kSettingsFile);
    if (!bytes) return state;
    const auto records = wholeRecords(*bytes, kSettingsRecordSize, 2);
    if (!records.empty()) state.settings = decodeSettings(records[0]);
    if (records.size() > 1) state.savedSettings = decodeSettings(records[1]);
    return state;
}

void savesettings(const Files& files, const SettingsState& state) {
    auto bytes = encodeSettings(state.settings);
    const auto saved = encodeSettings(state.savedSettings);
    bytes.insert(bytes.end(), saved.begin(), saved.end());
    files.write(kSettingsFile, bytes);
}

}  // namespace coilix
