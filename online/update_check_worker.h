#pragma once

// The update check's worker, once per run, and what it hands to the window: the notes and the
// size of another version, which the window's timers and the installation read.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/download.h"
#include "online/update_check.h"
#include "online/worker.h"
#include "platform/files.h"
#include "platform/online.h"

namespace coilix {

// What the update check and the installation hand over. `notes` is complete before
// `updateReady` is set; the user-interface thread reads it only after it has seen
// `updateReady` = 1.
struct UpdateShared {
    std::atomic<std::uint8_t> updateReady = 0;
    std::vector<std::string> notes;
    // The version offered, as the site names it; complete with the notes.
    std::string offeredVersion;
    std::atomic<std::int32_t> notesCount = 0;
    std::atomic<std::int64_t> expectedSize = 0;
    // The check has ended: `expectedSize` will not change any more.
    std::atomic<bool> checkEnded = false;
    // The bytes of the new version downloaded so far; the check's own downloads do not count.
    std::atomic<std::int64_t> receivedBytes = 0;
};

// The update check with its report. It starts during the start-up pictures and, after its first
// download, waits for what the end of start-up gives it (`provide`). When it goes, its pause and
// wait end at once and its request fails.
class UpdateCheckWorker {
  public:
    struct Events {
        // The notes have been read and `updateReady` set; runs on the user-interface thread.
        std::function<void()> updateReady;
        // A report is being sent: the date and the identifier to keep in the settings; runs on
        // the user-interface thread.
        std::function<void(const SystemTime& reportDate, const std::string& installId)> reporting;
    };

    UpdateCheckWorker(Online& online, const Files& files, std::string ownVersion,
                      UpdateShared& shared, Events events, int pauseMs = Downloader::kPauseMs);

    void start();
    void provide(UpdateCheckInput input);

  private:
    void run();
    UpdateCheckInput waitForInput();

    Online& online_;
    const Files& files_;
    std::string ownVersion_;
    UpdateShared& shared_;
    Events events_;
    int pauseMs_;
    std::optional<UpdateCheckInput> input_;  // handed over through the worker's stopper
    Worker worker_;
};

}  // namespace coilix
