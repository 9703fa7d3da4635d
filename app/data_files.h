#pragma once

#include <string>
#include <vector>

#include "app/controls.h"
#include "game/game.h"
#include "online/update_check.h"
#include "records/achievements.h"
#include "records/highscores.h"
#include "records/statistics.h"
#include "settings/settings_file.h"

namespace coilix {

// Every file the program writes into its data folder: its five records, the agreements it puts
// there and the update check's downloads. The start-up tidies only these files' interrupted writes,
// so a player's own files in the folder stay whatever they are called. (The pending Settings.bin
// of a saved game is tidied with it, by settleSavedGame.)
inline std::vector<std::string> dataFileNames() {
    return {kSettingsFile,   kStatisticsFile, kAchievementsFile, kSavedGameFile,
            kHighscoresFile, kLicenseEnglish, kLicenseRussian,   kLicenseDownloaded,
            kVersionFile,    kNotesFile,      kAnnouncedSizeFile};
}

}  // namespace coilix
