#include "online/install_worker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <exception>
#include <span>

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

}  // namespace

InstallWorker::InstallWorker(Online& online, std::string publicKey, UpdateShared& shared,
                             std::string version, int pauseMs)
    : renameFile(::rename),
      online_(online),
      publicKey_(std::move(publicKey)),
      shared_(shared),
      version_(std::move(version)),
      pauseMs_(pauseMs),
      worker_(online.network, online.ui) {}

void InstallWorker::start() {
    worker_.start([this] { run(); });
}

void InstallWorker::run() {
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

std::int64_t InstallWorker::announcedSize() {
    // "Download" may come before the check has read the size; it reads it within seconds.
    while (shared_.expectedSize.load() == 0 && !shared_.checkEnded.load() &&
           !worker_.stopper().stopped()) {
        worker_.stopper().pause(kSizePollMs);
    }
    return shared_.expectedSize.load();
}

bool InstallWorker::install(const std::filesystem::path& own) {
    const std::int64_t size = announcedSize();
    if (size <= 0 || size > kProgramLimit) return false;
    const std::string& site = online_.addresses.update;
    const std::string agent = online_.host.ownFile().filename().string();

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
                          [this](int) { worker_.stopper().pause(pauseMs_); });
    const Transfer transfer =
        downloader.download(site + "Coilix.txt", static_cast<std::size_t>(size),
                            [&](std::span<const std::uint8_t> piece) {
                                written = writeAll(file.get(), piece);
                                if (written) check.update(piece);
                                return written;
                            });
    if (transfer != Transfer::Complete || !written || worker_.stopper().stopped() ||
        !check.verify()) {
        return false;
    }
    // Executable as the old program was, and on disk before it takes the program's name.
    struct stat old {};
    const mode_t mode = ::stat(own.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0755;
    if (::fchmod(file.get(), mode | S_IXUSR) != 0 || ::fsync(file.get()) != 0) return false;
    file.reset();
    return replaceProgram(own, part);
}

bool InstallWorker::replaceProgram(const std::filesystem::path& own,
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
    const std::filesystem::path old = folder / InstallWorker::kOldName;
    ::unlink((folder / InstallWorker::kPartName).c_str());
    if (own.filename() == InstallWorker::kOldName) {
        // Started as the kept old program, whose name an interrupted update left empty: it takes
        // the name back, keeping this one until the next start.
        const std::filesystem::path name = folder / InstallWorker::kProgramName;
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
