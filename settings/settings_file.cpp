#include "settings/settings_file.h"

#include "core/byte_io.h"

namespace coilix {

SettingsState loadSettings(const Files& files) {
    SettingsState state;
    state.settings = defaultSettings();
    const auto bytes = files.read(kSettingsFile, 2 * kSettingsRecordSize);
    if (!bytes) return state;
    const auto records = wholeRecords(*bytes, kSettingsRecordSize, 2);
    if (!records.empty()) state.settings = decodeSettings(records[0]);
    if (records.size() > 1) state.savedSettings = decodeSettings(records[1]);
    return state;
}

bool savesettings(const Files& files, const SettingsState& state) {
    const TSettings* records[] = {&state.settings, &state.savedSettings};
    return files.write(kSettingsFile, encodeAll(records, [](const TSettings* record) {
                           return encodeSettings(*record);
                       }));
}

}  // namespace coilix
