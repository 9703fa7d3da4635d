#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace coilix {

// One program runs on a data folder at a time. The running program holds a lock on the folder
// and listens on a local socket named after it; a later start finds the lock taken, asks the
// running program over the socket to show its window, and ends.

// An exclusive lock on the data folder itself (flock on the folder), taken without waiting. The
// kernel drops it when the process ends, however it ends, so a killed program leaves nothing
// that stops the next start. The folder's descriptor is closed in programs this one starts.
class InstanceLock {
  public:
    // Opens the folder, which must exist; a folder that cannot be opened is never held.
    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock unless another holds it; returns whether this one holds it now. A file
    // system that keeps no locks at all cannot tell two programs apart: there every take
    // succeeds.
    bool take();
    // Lets the next program take the folder.
    void release();
    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

// The socket of the program running on `folder`: in the user's runtime folder
// ($XDG_RUNTIME_DIR, else the temporary folder under a name with the user's id), named by a hash
// of the folder's real path, so that every way of naming the folder finds the same socket.
std::filesystem::path instanceSocketPath(const std::filesystem::path& folder);

// The request a later start sends: "show", with the desktop's token for handing the focus over
// when it has one.
std::string showRequest(const std::string& token);
// The token of a request line (its newline removed): "" when it has none, nothing when the line
// is no show request. A token is printable ASCII without spaces, at most kMaxTokenLength long.
std::optional<std::string> parseShowRequest(std::string_view line);
inline constexpr std::size_t kMaxTokenLength = 1024;
// The answer of the running program once it has taken the request.
inline constexpr std::string_view kShownReply = "shown\n";

// The X server time a desktop launcher put into a startup notification id ("..._TIME1234"):
// when the player asked for the program. Nothing when the id carries none.
std::optional<std::uint32_t> startupIdTime(std::string_view startupId);

// A socket listening on `path` for later starts; -1 when none could be made. Any file already
// there is a leftover of a program that was killed (only the lock's holder listens) and is
// replaced. Call it only while holding the lock.
int listenForLaterStarts(const std::filesystem::path& path);

// Sends `request` to the program listening on `path` and waits for its answer until `deadline`.
// Returns whether it answered that it shows its window.
bool askToShow(const std::filesystem::path& path, const std::string& request,
               std::chrono::steady_clock::time_point deadline);

enum class Claim {
    Run,         // this program holds the folder
    HandedOver,  // the running program shows its window instead
    NoAnswer,    // another program holds the folder but does not answer
};

// Takes the folder for this program or hands over to the one that holds it. A holder that is
// still starting (it listens only once it has taken the lock) or is ending is waited for: until
// its socket appears or answers, or the lock comes free, for at most `patience`.
Claim claimDataFolder(InstanceLock& lock, const std::filesystem::path& socket,
                      const std::string& request, std::chrono::milliseconds patience);

}  // namespace coilix
