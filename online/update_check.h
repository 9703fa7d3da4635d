#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "online/download.h"
#include "platform/network.h"
#include "platform/services.h"
#include "records/statistics.h"
#include "text/language.h"

namespace coilix {

// The update site's files that the check downloads into the data folder, each removed once read.
inline constexpr const char* kVersionFile = "Lastversion.txt";
inline constexpr const char* kNotesFile = "Whatsnew.txt";
inline constexpr const char* kAnnouncedSizeFile = "Appsize.txt";

// What the check reads of the program's state. Start-up fills it; the check asks for it only
// after its first download, by which time start-up has finished.
struct UpdateCheckInput {
    Language language = Language::English;
    SystemTime startTime;
    SystemTime lastReportDate;
    std::string installId;
    TStatistics statistics;
    int unlockedCount = 0;
    int cheaterProgress = 0;
    bool firstRun = false;
    int screenWidth = 0;
    int screenHeight = 0;
    std::string localAddress;
};

// What the check hands back, each as soon as it is known.
struct UpdateCheckEvents {
    // The site offers another version; its notes, at most 100 lines.
    std::function<void(std::vector<std::string> notes)> updateReady;
    // The size of the new program file.
    std::function<void(std::int64_t size)> expectedSize;
    // A report is being sent: the date and the identifier to keep with the settings.
    std::function<void(const SystemTime& reportDate, const std::string& installId)> reporting;
    // The version offered, as the site names it; its signed file must name the same. Given
    // before `updateReady`.
    std::function<void(const std::string& version)> offeredVersion;
};

// The update check and the usage report, run once on a thread of its own: the newest version's
// number, its notes when it differs from the program's own, the agreement, the new file's size,
// then the installation or usage report when one is due. A failed step ends the check quietly.
class UpdateCheck {
  public:
    UpdateCheck(Downloader& downloader, Network& network, const Files& files,
                OnlineAddresses addresses, std::string ownVersion, std::string agent)
        : downloader_(downloader),
          network_(network),
          files_(files),
          addresses_(std::move(addresses)),
          ownVersion_(std::move(ownVersion)),
          agent_(std::move(agent)) {}

    void run(const std::function<UpdateCheckInput()>& waitForInput,
             const UpdateCheckEvents& events);

  private:
    bool fetch(const std::string& file, const std::string& name);
    // The notes' first lines into kNotesFile.
    bool fetchNotes(const std::string& file);
    // The data file's bytes, and removes it.
    std::vector<std::uint8_t> take(const std::string& name);

    Downloader& downloader_;
    Network& network_;
    const Files& files_;
    OnlineAddresses addresses_;
    std::string ownVersion_;
    std::string agent_;
};

}  // namespace coilix
