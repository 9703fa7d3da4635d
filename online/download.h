#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
        : Downloader(network, std::move(agent), receivedBytes, std::move(pause)) {
        files_ = &files;
    }
    // A downloader that only hands bodies on (`download`), storing no data file.
    Downloader(Network& network, std::string agent, std::atomic<std::int64_t>& receivedBytes,
               Pause pause)
        : network_(network),
          agent_(std::move(agent)),
          receivedBytes_(receivedBytes),
          pause_(std::move(pause)) {}

    // Downloads `url` into the data file `name`, at most `limit` bytes, counting what arrives in
    // `receivedBytes`. The file is replaced only by a whole, successful download: an error
    // status, a broken transfer or a body over the limit (announced or sent; the transfer is then
    // aborted) leave it as it was and give false.
    bool downloadFile(const std::string& url, const std::string& name,
                      std::size_t limit = Files::kReadLimit);
    // Downloads the beginning of `url` into the data file `name`: the transfer stops once
    // `enough` says the bytes so far suffice, or at `limit` bytes, and what arrived is kept.
    // False, leaving the file as it was, when the request failed.
    bool downloadStart(const std::string& url, const std::string& name, std::size_t limit,
                       const std::function<bool(const std::vector<std::uint8_t>&)>& enough);
    // Hands the body of `url` to `onData` as it arrives, at most `limit` bytes, counting them in
    // `receivedBytes`; then the pause.
    Transfer download(const std::string& url, std::size_t limit, const Network::Receiver& onData);

  private:
    bool store(const std::string& name, const std::vector<std::uint8_t>& body);

    Network& network_;
    const Files* files_ = nullptr;
    std::string agent_;
    std::atomic<std::int64_t>& receivedBytes_;
    Pause pause_;
};

}  // namespace coilix
