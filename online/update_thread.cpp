#include "online/update_thread.h"

#include <malloc.h>

#include <chrono>
#include <exception>
#include <stdexcept>

#include "online/download.h"
#include "platform/minisign.h"

namespace coilix {

namespace {

// A signature file is a few lines.
constexpr std::size_t kSignatureLimit = 4096;

std::string agentOf(const Online& online) {
    return online.host.ownFile().filename().string();
}

}  // namespace

void Stopper::stop() {
    {
        const std::lock_guard lock(lock_);
        stopped_ = true;
    }
    wake_.notify_all();
}

bool Stopper::stopped() const {
    const std::lock_guard lock(lock_);
    return stopped_;
}

void Stopper::pause(int milliseconds) {
    std::unique_lock lock(lock_);
    wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopped_; });
}

TmyThread::TmyThread(Online& online, const Files& files, std::string ownVersion,
                     UpdateShared& shared, Events events, int pauseMs)
    : online_(online),
      files_(files),
      ownVersion_(std::move(ownVersion)),
      shared_(shared),
      events_(std::move(events)),
      pauseMs_(pauseMs) {}

TmyThread::~TmyThread() {
    stopper_.stop();
    online_.network.cancel();
    if (thread_.joinable()) thread_.join();
}

void TmyThread::start() {
    thread_ = std::thread([this] { body(); });
}

void TmyThread::provide(UpdateCheckInput input) {
    {
        const std::lock_guard lock(stopper_.lock_);
        input_ = std::move(input);
    }
    stopper_.wake_.notify_all();
}

UpdateCheckInput TmyThread::waitForInput() {
    std::unique_lock lock(stopper_.lock_);
    stopper_.wake_.wait(lock, [this] { return input_.has_value() || stopper_.stopped_; });
    if (!input_) throw std::runtime_error("the program ended during start-up");
    UpdateCheckInput input = *input_;
    lock.unlock();
    // Only a new identifier needs the address, and resolving the host name may take a while.
    if (input.installId.empty()) input.localAddress = online_.host.localAddress();
    return input;
}

void TmyThread::body() {
    Downloader downloader(online_.network, files_, agentOf(online_), shared_.receivedBytes,
                          [this](int) { stopper_.pause(pauseMs_); });
    UpdateCheck check(downloader, online_.network, files_, online_.addresses, ownVersion_,
                      agentOf(online_));
    UpdateCheckEvents events{
        .updateReady =
            [this](std::vector<std::string> notes) {
                shared_.notes = std::move(notes);
                shared_.notesCount.store(static_cast<std::int32_t>(shared_.notes.size()));
                shared_.updateReady.store(1, std::memory_order_release);
                online_.ui.post(events_.updateReady);
            },
        .expectedSize = [this](std::int64_t size) { shared_.expectedSize.store(size); },
        .reporting =
            [this](const SystemTime& date, const std::string& id) {
                online_.ui.post([report = events_.reporting, date, id] { report(date, id); });
            },
    };
    check.run([this] { return waitForInput(); }, events);
    // What the downloads allocated lies in this thread's own heap; hand it back to the system
    // rather than keep it for the rest of the run.
    ::malloc_trim(0);
}

TmyThread2::TmyThread2(Online& online, std::string publicKey, UpdateShared& shared, int pauseMs)
    : online_(online), publicKey_(std::move(publicKey)), shared_(shared), pauseMs_(pauseMs) {}

TmyThread2::~TmyThread2() {
    stopper_.stop();
    online_.network.cancel();
    if (thread_.joinable()) thread_.join();
    if (verdict() != Verdict::Accepted) undo();
}

void TmyThread2::start() {
    thread_ = std::thread([this] { body(); });
}

void TmyThread2::body() {
    bool accepted = false;
    try {
        const std::filesystem::path own = online_.host.ownFile();
        const Files folder(own.parent_path());
        accepted = install(folder, own.filename().string());
    } catch (const std::exception&) {
        // Whatever failed, the file is not the signed new version.
    }
    verdict_.store(accepted ? Verdict::Accepted : Verdict::Rejected, std::memory_order_release);
}

bool TmyThread2::install(const Files& folder, const std::string& own) {
    std::error_code error;
    std::filesystem::rename(folder.pathOf(own), folder.pathOf(kOldName), error);
    renamed_ = !error;
    // Without the rename the running program's file would be the one replaced and, when the new
    // one is refused, deleted: such a program is updated by whoever installed it.
    if (!renamed_) return false;

    const std::string& site = online_.addresses.update;
    std::string signature;
    bool tooLong = false;
    const bool gotSignature = online_.network.get(
        site + "Coilix.txt.minisig", agentOf(online_), [&](std::span<const std::uint8_t> piece) {
            tooLong = tooLong || signature.size() + piece.size() > kSignatureLimit;
            if (!tooLong) {
                signature.append(reinterpret_cast<const char*>(piece.data()), piece.size());
            }
        });
    Downloader downloader(online_.network, folder, agentOf(online_), shared_.receivedBytes,
                          [this](int) { stopper_.pause(pauseMs_); });
    written_ = downloader.downloadfile(site + "Coilix.txt", own, kProgramLimit);
    if (!written_ || !gotSignature || tooLong) return false;

    const auto file = folder.read(own, kProgramLimit);
    if (!file || !verifyMinisign(*file, signature, publicKey_)) return false;
    std::filesystem::permissions(folder.pathOf(own),
                                 std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add, error);
    return !error;
}

void TmyThread2::undo() {
    if (thread_.joinable()) thread_.join();
    if (undone_) return;
    undone_ = true;
    const std::filesystem::path own = online_.host.ownFile();
    std::error_code error;
    if (written_) std::filesystem::remove(own, error);
    if (renamed_) std::filesystem::rename(own.parent_path() / kOldName, own, error);
}

}  // namespace coilix
