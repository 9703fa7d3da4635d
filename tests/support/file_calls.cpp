/*
 * Defines fsync and rename over the C library's: each passes the call on, then notes it if it
 * succeeded while recording is on. A FileCallLog switches that on and off and reads the list. The
 * flag and the list are shared by the whole process under one mutex, so a second log made while
 * another lives clears the first one's calls.
 */
#include "tests/support/file_calls.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex lock;
// Whether a FileCallLog lives, and the calls since it was made.
bool recording = false;
std::vector<std::string> recorded;

bool isRecording() {
    const std::lock_guard guard(lock);
    return recording;
}

void record(std::string call) {
    const std::lock_guard guard(lock);
    // Checked again because the log may have ended since isRecording released the lock.
    if (recording) recorded.push_back(std::move(call));
}

std::string pathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t length = ::readlink(link, target, sizeof target);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length))
                      : "(descriptor " + std::to_string(fd) + ")";
}

// The C library's function of that name.
template <typename Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto* const real = next<int(int)>("fsync");
    const int result = real(fd);
    if (result == 0 && isRecording()) {
        // Building the entry can change errno, and the caller must find it as the real call left
        // it.
        const int kept = errno;
        record("fsync " + pathOf(fd));
        errno = kept;
    }
    return result;
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static auto* const real = next<int(const char*, const char*)>("rename");
    const int result = real(from, to);
    if (result == 0 && isRecording()) {
        const int kept = errno;
        record(std::string("rename ") + from + " " + to);
        errno = kept;
    }
    return result;
}

namespace coilix::testing {

FileCallLog::FileCallLog() {
    const std::lock_guard guard(lock);
    recorded.clear();
    recording = true;
}

FileCallLog::~FileCallLog() {
    const std::lock_guard guard(lock);
    recording = false;
}

std::vector<std::string> FileCallLog::calls() const {
    const std::lock_guard guard(lock);
    return recorded;
}

}  // namespace coilix::testing
