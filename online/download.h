#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/network.h"

namespace coilix {

// Fetches files of the update site into the data folder, as the update check and the
// installation do.
class Downloader {
  public:
    // Holds the calling thread for the given milliseconds; the tests record instead.
    using Pause = std::function<void(int milliseconds)>;
    // Every download is followed by this pause, so the site is not asked in a rush.
    static constexpr int kPauseMs = 5000;

    Downloader(Network& network, const Files& files, std::string agent,
               std::atomic<std::int64_t>& receivedBytes, Pause pause)
        : network_(network),
          files_(files),
          agent_(std::move(agent)),
          receivedBytes_(receivedBytes),
          pause_(std::move(pause)) {}

    // Downloads `url` into the data file `name`, at most `limit` bytes, counting what arrives in
    // `receivedBytes`. The file is replaced only by a whole, successful download: an error
    // status, a broken transfer or a body over the limit leave it as it was and give false.
    bool downloadfile(const std::string& url, const std::string& name,
                      std::size_t limit = Files::kReadLimit);

  private:
    Network& network_;
    const Files& files_;
    std::string agent_;
    std::atomic<std::int64_t>& receivedBytes_;
    Pause pause_;
};

}  // namespace coilix
