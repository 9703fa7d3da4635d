#pragma once

// The installation of a new version, on a worker of its own, and the start-up's tidying after it.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "online/download.h"
#include "online/update_check_worker.h"
#include "online/worker.h"
#include "platform/online.h"

namespace coilix {

// How the download of a new version ended.
enum class Verdict : std::uint8_t { None, Accepted, Rejected };

// Downloads the new version and installs it over the running program's file, so that at every
// moment the program's name holds a program that starts: the old one, or the new one once its
// signature has been accepted. The file arrives beside the program under a name of its own;
// only a file whose signature verifies, and whose trusted comment names the version offered,
// is made executable and renamed over the program, the old one kept as "Coilix(old).exe". The
// window polls the bytes received (`UpdateShared::receivedBytes`) and the verdict.
class InstallWorker {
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
    // that is 0 or over kProgramLimit, and aborted when its body passes it. When the worker goes
    // the download stops, and nothing of one that was not accepted is left behind.
    InstallWorker(Online& online, std::string publicKey, UpdateShared& shared, std::string version,
                  int pauseMs = Downloader::kPauseMs);

    void start();
    Verdict verdict() const { return verdict_.load(std::memory_order_acquire); }

    Rename renameFile;

  private:
    void run();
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
    std::atomic<Verdict> verdict_ = Verdict::None;
    Worker worker_;
};

// The start-up's tidying of the program's folder after an update: removes an interrupted
// download and the old program, but never the running program's file; a program started as
// "Coilix(old).exe" whose own name is missing puts itself back under that name.
void tidyProgramFolder(const std::filesystem::path& own);

}  // namespace coilix
