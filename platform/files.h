#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace coilix {

// A write refused because the file could not be read in this run.
class UnreadFile : public std::runtime_error {
  public:
    explicit UnreadFile(const std::string& name)
        : std::runtime_error(name + " was not saved: it could not be read in this run.") {}
};

// The program's data files, named without a folder and kept in one folder.
//
// Reading a missing file is not an error. Any other failure throws std::runtime_error whose
// message names the file and gives the system's reason. Only regular files are read, and never
// more than the caller's format can use, so a file linked to a device or grown huge costs nothing.
//
// A write replaces the file atomically and durably: the bytes go to a temporary file beside it,
// which is synced and renamed over the old one, and then the folder is synced. The file keeps
// its permissions, and a data file that is a symbolic link is written through to the file it
// names. A file that could not be read in this run is never written over: the program would
// otherwise replace what it never saw with its defaults. Every failed write throws.
class Files {
  public:
    // More than any data file of the program holds.
    static constexpr std::size_t kReadLimit = std::size_t{1} << 20;

    // Makes the folder if needed and removes the temporary files that an interrupted write of
    // one of `ownFiles`, the names the program writes there, left; nothing else.
    explicit Files(std::filesystem::path folder, std::vector<std::string> ownFiles = {});

    std::filesystem::path pathOf(const std::string& name) const { return folder_ / name; }

    bool exists(const std::string& name) const;
    // At most `limit` bytes from the start of the file; nothing when it does not exist.
    std::optional<std::vector<std::uint8_t>> read(const std::string& name,
                                                  std::size_t limit = kReadLimit) const;
    // The last whole record of `size` bytes; empty when the file is shorter than one record,
    // nothing when it does not exist.
    std::optional<std::vector<std::uint8_t>> readLastRecord(const std::string& name,
                                                            std::size_t size) const;
    // Throws UnreadFile, writing nothing, for a file that could not be read in this run.
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    // The same, except that a file that could not be read in this run is left as it is without
    // complaint: the saves of the player's records and settings, whose defaults must not replace
    // what the program never saw, and which are no failure to report.
    void writeUnlessUnreadable(const std::string& name,
                               const std::vector<std::uint8_t>& bytes) const {
        if (!unreadable(name)) write(name, bytes);
    }
    // Removing a missing file is not an error.
    void remove(const std::string& name) const;
    // Puts `staged`, a file written beside `name`, in its place as write does: renamed over it (or
    // over the file its link names) with its permissions, then the folder synced. Throws
    // UnreadFile, leaving both, for a `name` that could not be read in this run.
    void replaceWith(const std::string& name, const std::string& staged) const;
    // Removes the temporary files an interrupted write of `name` left, and nothing else.
    void removeTemporariesOf(const std::string& name) const;

    // Whether a read of the file failed in this run.
    bool unreadable(const std::string& name) const;

  private:
    // At most `limit` bytes from the start, or with `recordSize` set the last whole record.
    std::optional<std::vector<std::uint8_t>> readPart(const std::string& name, std::size_t limit,
                                                      std::size_t recordSize) const;
    void removeLeftovers() const;

    std::filesystem::path folder_;
    std::vector<std::string> ownFiles_;
    // The update check's thread reads and writes files beside the user-interface thread.
    mutable std::mutex unreadableLock_;
    mutable std::set<std::string> unreadable_;
};

// The user's home folder: HOME when it is an absolute path, otherwise the user's entry in the
// password database. Throws std::runtime_error when neither gives one.
std::filesystem::path homeFolder();

// $XDG_DATA_HOME/coilix, or ~/.local/share/coilix when XDG_DATA_HOME is unset or not absolute.
std::filesystem::path defaultDataFolder();

// Syncs a folder, so that a rename in it survives a power cut. A file system that cannot sync
// folders has nothing more to offer, so a failure is not reported.
void syncFolder(const std::filesystem::path& folder);

// Whether `program` lies under /usr, where the package manager or the administrator installs
// programs and updates them.
bool isSystemInstalled(const std::filesystem::path& program);

// Whether a program in `program` may replace that file with a new version of itself: it and its
// folder are writable, and it is not installed under /usr (which root could write).
bool programFileReplaceable(const std::filesystem::path& program);

}  // namespace coilix
