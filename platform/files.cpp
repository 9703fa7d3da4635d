/*
 * Reads, replaces and removes small named data files in one folder with POSIX calls, and works out
 * where the home and data folders lie. Both public reads go through readPart, which records a name
 * in unreadable_ when reading it fails; write and replaceWith look there first and refuse such a
 * name. Both also resolve symbolic links with writeTarget before they touch anything, so that the
 * rename at the end replaces the real file and not the link. System errors become exceptions
 * through the two fail helpers, while a missing file is an ordinary result for reading and
 * removing.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace coilix {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path,
                       const std::string& reason) {
    throw std::runtime_error(what + " " + path.string() + ": " + reason);
}

// Callers pass errno as an argument, so its value is fixed before the string building below can
// change it.
[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int error) {
    fail(what, path, std::strerror(error));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result.
    int close() {
        const int result = ::close(fd_);
        // Cleared even when close failed: the number may soon belong to another open file, which
        // the destructor would otherwise close.
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// The temporary files of a write: "." + name + ".coilix-" + six characters from mkstemp. The
// mark keeps them apart from a player's own hidden copies such as ".Highscores.bin.copy01".
constexpr std::string_view kTemporaryMark = ".coilix-";
constexpr std::size_t kTemporaryRandom = 6;

std::string temporaryPattern(const std::string& name) {
    return "." + name + std::string(kTemporaryMark) + std::string(kTemporaryRandom, 'X');
}

bool isLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether `fileName` is a temporary file that a write of the data file `name` made.
bool isTemporaryOf(std::string_view fileName, std::string_view name) {
    // For the name "a.bin" the prefix is 1 + 5 + 8 = 14 characters, so only file names of exactly
    // 20 can match, such as ".a.bin.coilix-Ab3x9Z". The length is compared first, which keeps
    // front() and the substr calls below within the text.
    const std::size_t prefix = 1 + name.size() + kTemporaryMark.size();
    if (fileName.size() != prefix + kTemporaryRandom || fileName.front() != '.' ||
        fileName.substr(1, name.size()) != name ||
        fileName.substr(1 + name.size(), kTemporaryMark.size()) != kTemporaryMark) {
        return false;
    }
    for (const char c : fileName.substr(prefix)) {
        if (!isLetterOrDigit(c)) return false;
    }
    return true;
}

// The file a write replaces: the data file itself, or the file a symbolic link names.
// A link that names nothing yet is written through as well, making the file it names.
std::filesystem::path writeTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int hops = 0; hops < 40; ++hops) {  // a loop of links ends somewhere
        std::error_code error;
        // Also ends the walk at a name that does not exist, which is how a link to a file not yet
        // made yields that file's path.
        if (!std::filesystem::is_symlink(target, error)) break;
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) break;
        // A relative link counts from the folder that holds the link, not from the working folder:
        // /d/a naming b/c gives /d/b/c.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// Reads up to `count` bytes from `offset`, going on after short reads and interrupts. The result
// is smaller than `count` only when the file ends early, so callers must use it and not assume a
// full buffer.
std::size_t readAll(int fd, std::uint8_t* into, std::size_t count, off_t offset,
                    const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(fd, into + done, count - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            fail("Cannot read", path, errno);
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool isSystemInstalled(const std::filesystem::path& program) {
    const std::filesystem::path file = program.lexically_normal();
    if (!file.is_absolute()) return false;
    // The first element of an absolute path is the root itself. For "/" alone the step reaches
    // end(), hence the check before the dereference. Normalizing first makes /usr/../opt/x count
    // as opt.
    const auto first = ++file.begin();  // the part after the root
    return first != file.end() && *first == "usr";
}

bool programFileReplaceable(const std::filesystem::path& program) {
    if (isSystemInstalled(program)) return false;
    // The folder matters because renaming a file over another changes the folder's entries. A bare
    // file name has an empty parent path, for which access fails, so the answer is false.
    return ::access(program.c_str(), W_OK) == 0 &&
           ::access(program.parent_path().c_str(), W_OK) == 0;
}

Files::Files(std::filesystem::path folder, std::vector<std::string> ownFiles)
    : folder_(std::move(folder)), ownFiles_(std::move(ownFiles)) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) throw std::runtime_error("Cannot make " + folder_.string() + ": " + error.message());
    removeLeftovers();
}

void Files::removeLeftovers() const {
    for (const std::string& name : ownFiles_) removeTemporariesOf(name);
}

bool Files::exists(const std::string& name) const {
    std::error_code error;
    // Follows links, so a link that names nothing counts as missing, as does a file whose status
    // cannot be read.
    return std::filesystem::is_regular_file(pathOf(name), error);
}

std::optional<std::vector<std::uint8_t>> Files::read(const std::string& name,
                                                     std::size_t limit) const {
    return readPart(name, limit, 0);
}

std::optional<std::vector<std::uint8_t>> Files::readLastRecord(const std::string& name,
                                                               std::size_t size) const {
    return readPart(name, size, size);
}

std::optional<std::vector<std::uint8_t>> Files::readPart(const std::string& name, std::size_t limit,
                                                         std::size_t recordSize) const {
    const auto path = pathOf(name);
    try {
        // Non-blocking, so that a named pipe in the file's place cannot hang the program.
        Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (fd.get() < 0) {
            // Returns without throwing, so a missing file is not marked unreadable and can still
            // be created by a later write.
            if (errno == ENOENT) return std::nullopt;
            fail("Cannot open", path, errno);
        }
        struct stat status {};
        if (::fstat(fd.get(), &status) != 0) fail("Cannot read", path, errno);
        if (!S_ISREG(status.st_mode)) fail("Cannot read", path, "not a regular file");
        const auto fileSize = static_cast<std::size_t>(status.st_size);
        off_t offset = 0;
        std::size_t count = limit < fileSize ? limit : fileSize;
        if (recordSize > 0) {
            if (fileSize < recordSize) return std::vector<std::uint8_t>{};
            // Rounds down to whole records, leaving out a partial one at the end: with 250 bytes
            // and records of 100, the offset is (2 - 1) * 100 = 100, and bytes 100 to 199 are
            // read. The check above ensures at least one record, without which the subtraction
            // would wrap around.
            offset = static_cast<off_t>((fileSize / recordSize - 1) * recordSize);
            count = recordSize;
        }
        std::vector<std::uint8_t> bytes(count);
        // Cuts the buffer to what was really read, in case the file shrank after fstat.
        bytes.resize(readAll(fd.get(), bytes.data(), count, offset, path));
        if (recordSize > 0 && bytes.size() < recordSize) bytes.clear();  // shrunk meanwhile
        return bytes;
    } catch (const std::runtime_error&) {
        const std::lock_guard lock(unreadableLock_);
        // Nothing takes a name out again, so one failed read blocks writes of that name for the
        // life of this object, even if a later read succeeds.
        unreadable_.insert(name);
        throw;
    }
}

bool Files::unreadable(const std::string& name) const {
    const std::lock_guard lock(unreadableLock_);
    return unreadable_.contains(name);
}

void Files::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    if (unreadable(name)) throw UnreadFile(name);
    const auto path = pathOf(name);
    const auto target = writeTarget(path);
    const auto folder = target.parent_path();

    // Only a regular file is replaced: a link to a device or a folder stays as it is.
    mode_t mode = 0644;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) fail("Cannot write", path, "not a regular file");
        mode = old.st_mode & 07777;
    }

    // The temporary file goes in the target's folder, not in folder_, because a rename cannot
    // cross file systems.
    std::string pattern = (folder / temporaryPattern(target.filename().string())).string();
    // mkstemp overwrites the X characters in `pattern` with the name it chose, so the path is
    // copied only afterwards.
    Descriptor fd(::mkstemp(pattern.data()));
    if (fd.get() < 0) fail("Cannot write", path, errno);
    const std::filesystem::path temporary = pattern;
    // Closes and deletes the temporary file, then throws. The old file is still untouched at every
    // point that calls this.
    auto abandon = [&](int error) {
        fd.close();
        ::unlink(temporary.c_str());
        fail("Cannot write", path, error);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        done += static_cast<std::size_t>(put);
    }
    // mkstemp creates the file for its owner only, so the mode is set explicitly; fchmod is not
    // subject to the umask. The sync comes before the rename, or a power cut could leave the new
    // name on incomplete contents.
    if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) abandon(errno);
    // Some file systems report a failed write only on close, so this too must succeed before the
    // old file is replaced.
    if (fd.close() != 0) abandon(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) abandon(errno);
    syncFolder(folder);
}

void Files::replaceWith(const std::string& name, const std::string& staged) const {
    if (unreadable(name)) throw UnreadFile(name);
    const auto path = pathOf(name);
    const auto from = pathOf(staged);
    const auto target = writeTarget(path);
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) fail("Cannot write", path, "not a regular file");
        // Set before the rename, so that the new file never appears under the target's name with
        // other permissions.
        if (::chmod(from.c_str(), old.st_mode & 07777) != 0) fail("Cannot write", path, errno);
    }
    if (::rename(from.c_str(), target.c_str()) == 0) {
        syncFolder(target.parent_path());
        // When a link leads elsewhere, the rename changed two folders: the staged name also
        // vanished from this one.
        if (target.parent_path() != folder_) syncFolder(folder_);
        return;
    }
    if (errno != EXDEV) fail("Cannot write", path, errno);
    // A link to another file system: the bytes are written there, and the staged file goes.
    const auto bytes = read(staged);
    if (!bytes) fail("Cannot write", path, std::strerror(ENOENT));
    write(name, *bytes);
    remove(staged);
}

void Files::removeTemporariesOf(const std::string& name) const {
    std::error_code error;
    // If the folder cannot be opened, the iterator starts at its end and nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code ignored;
        if (isTemporaryOf(entry.path().filename().string(), name) &&
            entry.is_regular_file(ignored)) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

void Files::remove(const std::string& name) const {
    const auto path = pathOf(name);
    // unlink acts on the name itself, so for a symbolic link the link goes and the file it names
    // stays.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("Cannot delete", path, errno);
}

std::filesystem::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/') return home;
    // A session without HOME (a service, `env -i`) still belongs to a user with a home.
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // getpwuid_r returns 0 with a null `found` when the user has no entry, so both are checked.
    // pw_dir points into `buffer`; the returned path copies it before the buffer is freed.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    throw std::runtime_error(
        "Cannot find the home folder: HOME is not set and the user has no entry in the "
        "password database.");
}

std::filesystem::path defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg == '/') return std::filesystem::path(xdg) / "coilix";
    return homeFolder() / ".local" / "share" / "coilix";
}

}  // namespace coilix
