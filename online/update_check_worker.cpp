#include "online/update_check_worker.h"

#include <malloc.h>

#include <stdexcept>

namespace coilix {

UpdateCheckWorker::UpdateCheckWorker(Online& online, const Files& files, std::string ownVersion,
                                     UpdateShared& shared, Events events, int pauseMs)
    : online_(online),
      files_(files),
      ownVersion_(std::move(ownVersion)),
      shared_(shared),
      events_(std::move(events)),
      pauseMs_(pauseMs),
      worker_(online.network, online.ui) {}

void UpdateCheckWorker::start() {
    worker_.start([this] { run(); });
}

void UpdateCheckWorker::provide(UpdateCheckInput input) {
    worker_.stopper().hand(input_, std::move(input));
}

UpdateCheckInput UpdateCheckWorker::waitForInput() {
    std::optional<UpdateCheckInput> input = worker_.stopper().waitFor(input_);
    if (!input) throw std::runtime_error("the program ended during start-up");
    // Only a new identifier needs the address, and resolving the host name may take a while.
    if (input->installId.empty()) input->localAddress = online_.host.localAddress();
    return *std::move(input);
}

void UpdateCheckWorker::run() {
    const std::string agent = online_.host.ownFile().filename().string();
    // The check's bytes are its own: the bar counts only the new version's.
    std::atomic<std::int64_t> checkBytes = 0;
    Downloader downloader(online_.network, files_, agent, checkBytes,
                          [this](int) { worker_.stopper().pause(pauseMs_); });
    UpdateCheck check(downloader, online_.network, files_, online_.addresses, ownVersion_, agent);
    UpdateCheckEvents events{
        .updateReady =
            [this](std::vector<std::string> notes) {
                shared_.notes = std::move(notes);
                shared_.notesCount.store(static_cast<std::int32_t>(shared_.notes.size()));
                shared_.updateReady.store(1, std::memory_order_release);
                worker_.toWindow(events_.updateReady);
            },
        .expectedSize = [this](std::int64_t size) { shared_.expectedSize.store(size); },
        .reporting =
            [this](const SystemTime& date, const std::string& id) {
                worker_.toWindow([report = events_.reporting, date, id] { report(date, id); });
            },
        .offeredVersion = [this](const std::string& version) { shared_.offeredVersion = version; },
    };
    check.run([this] { return waitForInput(); }, events);
    shared_.checkEnded.store(true);
    // What the downloads allocated lies in this thread's own heap; hand it back to the system
    // rather than keep it for the rest of the run.
    ::malloc_trim(0);
}

}  // namespace coilix
