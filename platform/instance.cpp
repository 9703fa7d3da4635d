#include "platform/instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace coilix {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A descriptor closed when it goes out of scope.
struct OwnedFd {
    int fd = -1;
    explicit OwnedFd(int value) : fd(value) {}
    ~OwnedFd() {
        if (fd >= 0) ::close(fd);
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
};

// The socket address of `path`; false when the path does not fit in one.
bool socketAddress(const std::filesystem::path& path, sockaddr_un& address) {
    const std::string& text = path.native();
    address = {};
    address.sun_family = AF_UNIX;
    if (text.empty() || text.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, text.data(), text.size());
    return true;
}

// Milliseconds left until `deadline`, at least 0, at most `most`.
int millisecondsUntil(SteadyClock::time_point deadline, std::chrono::milliseconds most) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    return static_cast<int>(std::clamp(left, std::chrono::milliseconds(0), most).count());
}

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool InstanceLock::take() {
    if (held_ || fd_ < 0) return held_;
    int result;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0 || (errno != EWOULDBLOCK && errno != EAGAIN)) held_ = true;
    return held_;
}

void InstanceLock::release() {
    if (!held_) return;
    ::flock(fd_, LOCK_UN);
    held_ = false;
}

std::filesystem::path instanceSocketPath(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::weakly_canonical(folder, error);
    if (error) real = std::filesystem::absolute(folder, error).lexically_normal();
    // FNV-1a over the path's bytes: short, and the same in every run.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char byte : real.native()) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    }
    std::array<char, 17> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(hash));
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return std::filesystem::path(runtime) / ("coilix-" + std::string(hex.data()));
    }
    // The temporary folder is shared: the user's id keeps users apart.
    const char* temporary = std::getenv("TMPDIR");
    const std::filesystem::path base =
        temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
    return base / ("coilix-" + std::to_string(::getuid()) + "-" + std::string(hex.data()));
}

std::string showRequest(const std::string& token) {
    return token.empty() ? std::string("show\n") : "show " + token + "\n";
}

std::optional<std::string> parseShowRequest(std::string_view line) {
    if (line == "show") return std::string();
    constexpr std::string_view kPrefix = "show ";
    if (line.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    const std::string_view token = line.substr(kPrefix.size());
    if (token.empty() || token.size() > kMaxTokenLength) return std::nullopt;
    for (const char c : token) {
        if (c <= ' ' || c > '~') return std::nullopt;
    }
    return std::string(token);
}

std::optional<std::uint32_t> startupIdTime(std::string_view startupId) {
    const std::size_t at = startupId.rfind("_TIME");
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view digits = startupId.substr(at + 5);
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // X server times are 32 bits; 0 means "now", which is no time of the player's.
    if (value == 0 || value > 0xFFFFFFFFULL) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

int listenForLaterStarts(const std::filesystem::path& path) {
    sockaddr_un address;
    if (!socketAddress(path, address)) return -1;
    OwnedFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd < 0) return -1;
    struct stat found {};
    if (::lstat(path.c_str(), &found) == 0) {
        // Only a socket is ours to replace; anything else under the name is left alone.
        if (!S_ISSOCK(found.st_mode) || ::unlink(path.c_str()) != 0) return -1;
    }
    if (::bind(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        return -1;
    }
    // Only the user may connect, also where the socket lies in a shared folder.
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    if (::listen(socket.fd, 8) != 0) {
        ::unlink(path.c_str());
        return -1;
    }
    const int fd = socket.fd;
    socket.fd = -1;
    return fd;
}

bool askToShow(const std::filesystem::path& path, const std::string& request,
               SteadyClock::time_point deadline) {
    sockaddr_un address;
    if (!socketAddress(path, address)) return false;
    OwnedFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd < 0) return false;
    // A Unix socket connects at once or not at all: a program that is not listening yet (or no
    // more) refuses, and a full queue says to try again.
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        return false;
    }
    if (::send(socket.fd, request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size())) {
        return false;
    }
    // The running program answers once its event loop reads the request: while it is still
    // starting, the request waits in the socket's queue.
    std::string answer;
    while (answer.size() < kShownReply.size()) {
        pollfd watched{socket.fd, POLLIN, 0};
        const int ready =
            ::poll(&watched, 1, millisecondsUntil(deadline, std::chrono::milliseconds(60000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        std::array<char, 16> buffer{};
        const ssize_t got = ::recv(socket.fd, buffer.data(), buffer.size(), 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return false;  // it ended before answering
        answer.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return answer == kShownReply;
}

Claim claimDataFolder(InstanceLock& lock, const std::filesystem::path& socket,
                      const std::string& request, std::chrono::milliseconds patience) {
    const SteadyClock::time_point deadline = SteadyClock::now() + patience;
    // The socket's appearance wakes the wait; watched before the first look, so that it cannot
    // come between a look and the wait.
    OwnedFd watch(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    if (watch.fd >= 0 && ::inotify_add_watch(watch.fd, socket.parent_path().c_str(),
                                             IN_CREATE | IN_MOVED_TO | IN_ATTRIB) < 0) {
        ::close(watch.fd);
        watch.fd = -1;
    }
    while (true) {
        if (lock.take()) return Claim::Run;
        if (askToShow(socket, request, deadline)) return Claim::HandedOver;
        if (SteadyClock::now() >= deadline) return Claim::NoAnswer;
        // A holder that dies before it listens only frees the lock, which no descriptor reports:
        // the wait looks at the lock again after a short while.
        pollfd watched{watch.fd, POLLIN, 0};
        const int ready = ::poll(&watched, watch.fd >= 0 ? 1 : 0,
                                 millisecondsUntil(deadline, std::chrono::milliseconds(50)));
        if (ready > 0) {
            std::array<char, 4096> events{};
            while (::read(watch.fd, events.data(), events.size()) > 0) {
            }
        }
    }
}

}  // namespace coilix
