#include "online/update_thread.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <chrono>
#include <exception>
#include <stdexcept>

#include "online/download.h"
#include "platform/minisign.h"

namespace coilix {

namespace {

// A signature file is a few lines.
constexpr std::size_t kSignatureLimit = 4096;
// How often a download that waits for the announced size looks again.
constexpr int kSizePollMs = 50;

// Closes its file descriptor.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    explicit operator bool() const { return fd_ >= 0; }
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(done));
    }
    return true;
}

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
    // The check's bytes are its own: the bar counts only the new version's.
    std::atomic<std::int64_t> checkBytes = 0;
    Downloader downloader(online_.network, files_, agentOf(online_), checkBytes,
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
        .offeredVersion = [this](const std::string& version) { shared_.offeredVersion = version; },
    };
    check.run([this] { return waitForInput(); }, events);
    shared_.checkEnded.store(true);
    // What the downloads allocated lies in this thread's own heap; hand it back to the system
    // rather than keep it for the rest of the run.
    ::malloc_trim(0);
}

TmyThread2::TmyThread2(Online& online, std::string publicKey, UpdateShared& shared,
                       std::string version, int pauseMs)
    : renameFile(::rename),
      online_(online),
      publicKey_(std::move(publicKey)),
      shared_(shared),
      version_(std::move(version)),
      pauseMs_(pauseMs) {}

TmyThread2::~TmyThread2() {
    stopper_.stop();
    online_.network.cancel();
    if (thread_.joinable()) thread_.join();
}

void TmyThread2::start() {
    thread_ = std::thread([this] { body(); });
}

void TmyThread2::body() {
    bool accepted = false;
    std::filesystem::path part;
    try {
        const std::filesystem::path own = online_.host.ownFile();
        part = own.parent_path() / kPartName;
        accepted = install(own);
    } catch (const std::exception&) {
        // Whatever failed, the program's file is the old one.
    }
    // A refused download leaves nothing behind; an accepted one has been renamed already.
    if (!accepted && !part.empty()) ::unlink(part.c_str());
    verdict_.store(accepted ? Verdict::Accepted : Verdict::Rejected, std::memory_order_release);
}

std::int64_t TmyThread2::announcedSize() {
    // "Download" may come before the check has read the size; it reads it within seconds.
    while (shared_.expectedSize.load() == 0 && !shared_.checkEnded.load() && !stopper_.stopped()) {
        stopper_.pause(kSizePollMs);
    }
    return shared_.expectedSize.load();
}

bool TmyThread2::install(const std::filesystem::path& own) {
    const std::int64_t size = announcedSize();
    if (size <= 0 || size > kProgramLimit) return false;
    const std::string& site = online_.addresses.update;
    const std::string agent = agentOf(online_);

    // The signature first: a file that could never be accepted is not downloaded at all.
    std::string signatureText;
    const Transfer signature = online_.network.fetch(
        site + "Coilix.txt.minisig", agent, kSignatureLimit,
        [&](std::span<const std::uint8_t> piece) {
            signatureText.append(reinterpret_cast<const char*>(piece.data()), piece.size());
            return true;
        });
    if (signature != Transfer::Complete) return false;
    MinisignStream check(signatureText, publicKey_);
    // The file must be the version offered, not another genuine release.
    if (!check.usable() || check.trustedComment() != "Coilix " + version_) return false;

    const std::filesystem::path part = own.parent_path() / kPartName;
    ::unlink(part.c_str());
    FileDescriptor file(::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!file) return false;
    bool written = true;
    Downloader downloader(online_.network, agent, shared_.receivedBytes,
                          [this](int) { stopper_.pause(pauseMs_); });
    const Transfer transfer =
        downloader.download(site + "Coilix.txt", static_cast<std::size_t>(size),
                            [&](std::span<const std::uint8_t> piece) {
                                written = writeAll(file.get(), piece);
                                if (written) check.update(piece);
                                return written;
                            });
    if (transfer != Transfer::Complete || !written || stopper_.stopped() || !check.verify()) {
        return false;
    }
    // Executable as the old program was, and on disk before it takes the program's name.
    struct stat old {};
    const mode_t mode = ::stat(own.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0755;
    if (::fchmod(file.get(), mode | S_IXUSR) != 0 || ::fsync(file.get()) != 0) return false;
    file.reset();
    return replaceProgram(own, part);
}

bool TmyThread2::replaceProgram(const std::filesystem::path& own,
                                const std::filesystem::path& part) {
    const std::filesystem::path folder = own.parent_path();
    const std::filesystem::path old = folder / kOldName;
    bool kept = false;
    if (own.filename() != kOldName) {
        ::unlink(old.c_str());
        // A second name for the old program: the rename below then swaps the program's name over
        // in one step.
        kept = ::link(own.c_str(), old.c_str()) == 0;
        if (!kept) {
            // A file system without hard links: the old program moves aside, and comes back
            // when the new one cannot take its place.
            if (renameFile(own.c_str(), old.c_str()) != 0) return false;
            if (renameFile(part.c_str(), own.c_str()) != 0) {
                renameFile(old.c_str(), own.c_str());
                return false;
            }
            syncFolder(folder);
            return true;
        }
    }
    if (renameFile(part.c_str(), own.c_str()) != 0) {
        if (kept) ::unlink(old.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

void tidyProgramFolder(const std::filesystem::path& own) {
    if (own.empty()) return;
    const std::filesystem::path folder = own.parent_path();
    const std::filesystem::path old = folder / TmyThread2::kOldName;
    ::unlink((folder / TmyThread2::kPartName).c_str());
    if (own.filename() == TmyThread2::kOldName) {
        // Started as the kept old program, whose name an interrupted update left empty: it takes
        // the name back, keeping this one until the next start.
        const std::filesystem::path name = folder / TmyThread2::kProgramName;
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, error))) {
            // Where no link can be made the player starts this one again, by this name.
            [[maybe_unused]] const int linked = ::link(own.c_str(), name.c_str());
        }
        return;
    }
    // Another name than the running program's: at most a second link to its file, which stays.
    ::unlink(old.c_str());
}

}  // namespace coilix
