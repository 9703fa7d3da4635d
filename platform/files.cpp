#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace coilix {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace

Files::Files(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) throw std::runtime_error("Cannot make " + folder_.string() + ": " + error.message());
}

bool Files::exists(const std::string& name) const {
    std::error_code error;
    return std::filesystem::is_regular_file(pathOf(name), error);
}

std::optional<std::vector<std::uint8_t>> Files::read(const std::string& name) const {
    const auto path = pathOf(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        fail("Cannot open", path, errno);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[16384];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            fail("Cannot read", path, error);
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), block, block + got);
    }
    ::close(fd);
    return bytes;
}

void Files::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const auto path = pathOf(name);
    std::string pattern = (folder_ / ("." + name + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) fail("Cannot write", path, errno);
    const std::filesystem::path temporary = pattern;
    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        fail("Cannot write", path, error);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        done += static_cast<std::size_t>(put);
    }
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail("Cannot write", path, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail("Cannot write", path, error);
    }
}

void Files::remove(const std::string& name) const {
    const auto path = pathOf(name);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("Cannot delete", path, errno);
}

std::filesystem::path defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg != nullptr && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home != nullptr && *home != '\0' ? home : ".") / ".local" /
               "share";
    }
    return base / "coilix";
}

}  // namespace coilix
