/*
 * Puts interposed fsync, rename and write in front of the C library's and routes them through one
 * mutex-guarded state. Each wrapper first asks whether an armed failure matches its description
 * and, if so, returns -1 without making the real call. Otherwise it calls on, and fsync and rename
 * then record their success. FileCallLog only switches and reads that shared state, so a second
 * log alive at once would clear the first one's calls, and destroying either stops recording for
 * both.
 */
#include "tests/support/file_calls.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

std::mutex lock;
// Whether a FileCallLog lives, and the calls since it was made.
bool recording = false;
std::vector<std::string> recorded;

// The call to fail next, and with which error.
struct Failure {
    std::regex pattern;
    int error;
};
std::optional<Failure> armed;

// Takes and releases the lock itself, as the other helpers do; the mutex is not recursive, so none
// may be called with it held.
bool isRecording() {
    const std::lock_guard guard(lock);
    return recording;
}

bool isArmed() {
    const std::lock_guard guard(lock);
    return recording && armed;
}

// Whether the call described by `call` is the one to fail; it fails once, with errno set.
bool failing(const std::string& call) {
    const std::lock_guard guard(lock);
    // A second look under the lock, since another thread may have used up the failure after
    // isArmed.
    if (!recording || !armed || !std::regex_search(call, armed->pattern)) return false;
    errno = armed->error;
    armed.reset();
    return true;
}

void record(std::string call) {
    const std::lock_guard guard(lock);
    if (recording) recorded.push_back(std::move(call));
}

std::string pathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target);
    // readlink adds no terminating zero, so the length it returns bounds the string.
    return length > 0 ? std::string(target, static_cast<std::size_t>(length))
                      : "(descriptor " + std::to_string(fd) + ")";
}

// The C library's function of that name.
template <typename Function>
Function* next(const char* name) {
    // RTLD_NEXT skips this program's own definition; finding that one would make the wrapper call
    // itself forever.
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto* const kReal = next<int(int)>("fsync");
    if (isArmed() && failing("fsync " + pathOf(fd))) return -1;
    const int result = kReal(fd);
    if (result == 0 && isRecording()) {
        // Looking up the path and recording may change errno, which the caller should find as the
        // real call left it.
        const int kept = errno;
        record("fsync " + pathOf(fd));
        errno = kept;
    }
    return result;
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static auto* const kReal = next<int(const char*, const char*)>("rename");
    if (isArmed() && failing(std::string("rename ") + from + " " + to)) return -1;
    const int result = kReal(from, to);
    if (result == 0 && isRecording()) {
        const int kept = errno;
        record(std::string("rename ") + from + " " + to);
        errno = kept;
    }
    return result;
}

extern "C" ssize_t write(int fd, const void* bytes, std::size_t count) {
    static auto* const kReal = next<ssize_t(int, const void*, std::size_t)>("write");
    if (isArmed() && failing("write " + pathOf(fd))) return -1;
    return kReal(fd, bytes, count);
}

namespace coilix::testing {

FileCallLog::FileCallLog() {
    const std::lock_guard guard(lock);
    recorded.clear();
    armed.reset();
    recording = true;
}

FileCallLog::~FileCallLog() {
    const std::lock_guard guard(lock);
    recording = false;
    armed.reset();
}

void FileCallLog::failNext(const std::string& pattern, int error) {
    const std::lock_guard guard(lock);
    armed = Failure{std::regex(pattern), error};
}

bool FileCallLog::failed() const {
    const std::lock_guard guard(lock);
    // Also true before failNext has armed anything.
    return !armed;
}

std::vector<std::string> FileCallLog::calls() const {
    const std::lock_guard guard(lock);
    return recorded;
}

}  // namespace coilix::testing
