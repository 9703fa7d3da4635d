#pragma once

// The two threads of the online functions: the update check with its report (TmyThread), and the
// download of a new version (TmyThread2). Neither draws or touches a control: each hands its
// results to the user-interface thread through atomic values and tasks posted to it.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/download.h"
#include "online/update_check.h"
#include "platform/files.h"
#include "platform/online.h"

namespace coilix {

// Wakes a waiting thread when the program ends, so that no pause or wait outlives the window.
class Stopper {
  public:
    void stop();
    bool stopped() const;
    // Waits the given milliseconds, or less when stopped.
    void pause(int milliseconds);

  private:
    friend class TmyThread;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    bool stopped_ = false;
};

// What the threads hand over. `notes` is complete before `updateReady` is set; the
// user-interface thread reads it only after it has seen `updateReady` = 1.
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

// The update check, once per run. It starts during the start-up pictures and, after its first
// download, waits for what the end of start-up gives it (`provide`).
class TmyThread {
  public:
    struct Events {
        // The notes have been read and `updateReady` set; runs on the user-interface thread.
        std::function<void()> updateReady;
        // A report is being sent: the date and the identifier to keep in the settings; runs on
        // the user-interface thread.
        std::function<void(const SystemTime& reportDate, const std::string& installId)> reporting;
    };

    TmyThread(Online& online, const Files& files, std::string ownVersion, UpdateShared& shared,
              Events events, int pauseMs = Downloader::kPauseMs);
    // Stops the thread: its pause and wait end at once and its request fails.
    ~TmyThread();
    TmyThread(const TmyThread&) = delete;
    TmyThread& operator=(const TmyThread&) = delete;

    void start();
    void provide(UpdateCheckInput input);

  private:
    void body();
    UpdateCheckInput waitForInput();

    Online& online_;
    const Files& files_;
    std::string ownVersion_;
    UpdateShared& shared_;
    Events events_;
    int pauseMs_;
    Stopper stopper_;
    std::optional<UpdateCheckInput> input_;  // guarded by stopper_.lock_
    std::thread thread_;
};

// How the download of a new version ended.
enum class Verdict : std::uint8_t { None, Accepted, Rejected };

// Downloads the new version and installs it over the running program's file, so that at every
// moment the program's name holds a program that starts: the old one, or the new one once its
// signature has been accepted. The file arrives beside the program under a name of its own;
// only a file whose signature verifies, and whose trusted comment names the version offered,
// is made executable and renamed over the program, the old one kept as "Coilix(old).exe".
class TmyThread2 {
  public:
    static constexpr const char* kOldName = "Coilix(old).exe";
    // The download until its signature is accepted; a leftover is removed at the next start.
    static constexpr const char* kPartName = "Coilix(new).part";
    // The program's own file name, as built.
    static constexpr const char* kProgramName = "coilix";
    // More than any release of the program.
    static constexpr std::int64_t kProgramLimit = std::int64_t{256} << 20;
    // Renames a file; the tests make it fail.
    using Rename = std::function<int(const char* from, const char* to)>;

    // `version` is the version offered. The file may be as large as the size the site
    // announced (waited for while the check is still reading it): the download is refused when
    // that is 0 or over kProgramLimit, and aborted when its body passes it.
    TmyThread2(Online& online, std::string publicKey, UpdateShared& shared, std::string version,
               int pauseMs = Downloader::kPauseMs);
    // Stops the download; nothing of one that was not accepted is left behind.
    ~TmyThread2();
    TmyThread2(const TmyThread2&) = delete;
    TmyThread2& operator=(const TmyThread2&) = delete;

    void start();
    Verdict verdict() const { return verdict_.load(std::memory_order_acquire); }

    Rename renameFile;

  private:
    void body();
    bool install(const std::filesystem::path& own);
    // The size the site announced; 0 when it has none.
    std::int64_t announcedSize();
    // Puts the verified file in `part` under the program's name.
    bool replaceProgram(const std::filesystem::path& own, const std::filesystem::path& part);

    Online& online_;
    std::string publicKey_;
    UpdateShared& shared_;
    std::string version_;
    int pauseMs_;
    Stopper stopper_;
    std::atomic<Verdict> verdict_ = Verdict::None;
    std::thread thread_;
};

// The start-up's tidying of the program's folder after an update: removes an interrupted
// download and the old program, but never the running program's file; a program started as
// "Coilix(old).exe" whose own name is missing puts itself back under that name.
void tidyProgramFolder(const std::filesystem::path& own);

}  // namespace coilix
