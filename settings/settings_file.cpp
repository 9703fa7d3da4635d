/*
 * Turns the live settings and the saved game's copy into two adjacent 100-byte records and back,
 * leaving each record's layout to encodeSettings and decodeSettings.
 */
#include "settings/settings_file.h"

#include "core/byte_io.h"

namespace coilix {

std::vector<std::uint8_t> encodeSettingsFile(const SettingsState& state) {
    const TSettings* records[] = {&state.settings, &state.savedSettings};
    return encodeAll(records, [](const TSettings* record) { return encodeSettings(*record); });
}

SettingsState loadSettings(const Files& files) {
    SettingsState state;
    state.settings = defaultSettings();
    const auto bytes = files.read(kSettingsFile, 2 * kSettingsRecordSize);
    if (!bytes) return state;
    const auto records = wholeRecords(*bytes, kSettingsRecordSize, 2);
    // A 150-byte file gives one record, so savedSettings keeps its zeros.
    if (!records.empty()) state.settings = decodeSettings(records[0]);
    if (records.size() > 1) state.savedSettings = decodeSettings(records[1]);
    return state;
}

void saveSettings(const Files& files, const SettingsState& state) {
    if (files.unreadable(kSettingsFile)) return;
    files.write(kSettingsFile, encodeSettingsFile(state));
    // The pending copy goes last, so it still exists while the write runs.
    files.remove(kPendingSettingsFile);
}

}  // namespace coilix
