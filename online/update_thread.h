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
    std::atomic<std::int32_t> notesCount = 0;
    std::atomic<std::int64_t> expectedSize = 0;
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

// Downloads the new version over the running program's file and checks its signature. The running
// program's file is first renamed to "Coilix(old).exe" beside it; only when that worked is the new
// file written under the program's name. Made executable only once accepted.
class TmyThread2 {
  public:
    static constexpr const char* kOldName = "Coilix(old).exe";
    // More than any release of the program.
    static constexpr std::size_t kProgramLimit = std::size_t{256} << 20;

    TmyThread2(Online& online, std::string publicKey, UpdateShared& shared,
               int pauseMs = Downloader::kPauseMs);
    // Stops the download; one that did not end accepted is undone, so that a program closed
    // during the download keeps its file.
    ~TmyThread2();
    TmyThread2(const TmyThread2&) = delete;
    TmyThread2& operator=(const TmyThread2&) = delete;

    void start();
    Verdict verdict() const { return verdict_.load(std::memory_order_acquire); }
    // After a rejection: deletes what was written and gives the running program its name back.
    // Does it once, however often it is called.
    void undo();

  private:
    void body();
    bool install(const Files& folder, const std::string& own);

    Online& online_;
    std::string publicKey_;
    UpdateShared& shared_;
    int pauseMs_;
    Stopper stopper_;
    // Written by the thread before the verdict, read after it.
    bool renamed_ = false;
    bool written_ = false;
    bool undone_ = false;
    std::atomic<Verdict> verdict_ = Verdict::None;
    std::thread thread_;
};

}  // namespace coilix
