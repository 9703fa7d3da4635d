// Preloaded into the program by the crash test (LD_PRELOAD); never linked into the program.
//
// It keeps a copy of every version of a file the program publishes, so that the test knows
// exactly which contents a data file may hold after the program is killed:
//  - rename(from, to) first copies `from` into $CRASH_WITNESS_DIR as "<name of to>.<pid>.<n>"
//    (written under a hidden name and then renamed, so a copy is either whole or absent), and
//    then does the rename;
//  - when $CRASH_WITNESS_SOCKET names a Unix datagram socket, "start NAME NS" is sent to it after
//    mkstemp makes a file, and "renamed NAME NS" after a rename succeeds: NAME without its folder,
//    NS the CLOCK_MONOTONIC time in nanoseconds, which the test's clock shares.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

typedef int (*rename_fn)(const char*, const char*);
typedef int (*mkstemp_fn)(char*);

static atomic_uint copies;

static const char* base_name(const char* path) {
    const char* slash = strrchr(path, '/');
    return slash != NULL ? slash + 1 : path;
}

static rename_fn real_rename(void) {
    static rename_fn found;
    if (found == NULL) found = (rename_fn)dlsym(RTLD_NEXT, "rename");
    return found;
}

static void notify(const char* event, const char* path) {
    const char* socket_path = getenv("CRASH_WITNESS_SOCKET");
    if (socket_path == NULL || *socket_path == '\0') return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char message[512];
    const int length = snprintf(message, sizeof message, "%s %s %lld", event, base_name(path),
                                (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    if (length <= 0 || (size_t)length >= sizeof message) return;
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    if (strlen(socket_path) >= sizeof address.sun_path) return;
    strcpy(address.sun_path, socket_path);
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sendto(fd, message, (size_t)length, MSG_DONTWAIT, (const struct sockaddr*)&address,
           sizeof address);
    close(fd);
}

// Copies a regular file `from` into the witness folder under the name of `to`.
static void witness(const char* from, const char* to) {
    const char* folder = getenv("CRASH_WITNESS_DIR");
    if (folder == NULL || *folder == '\0') return;
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return;
    struct stat status;
    if (fstat(in, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(in);
        return;
    }
    const unsigned n = atomic_fetch_add(&copies, 1);
    char partial[4096];
    char whole[4096];
    snprintf(partial, sizeof partial, "%s/.copy.%d.%u", folder, (int)getpid(), n);
    snprintf(whole, sizeof whole, "%s/%s.%d.%u", folder, base_name(to), (int)getpid(), n);
    const int out = open(partial, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        close(in);
        return;
    }
    char buffer[65536];
    int ok = 1;
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = 0;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(out, buffer + done, (size_t)(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                ok = 0;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    close(in);
    if (close(out) != 0) ok = 0;
    if (ok) ok = real_rename()(partial, whole) == 0;
    if (!ok) unlink(partial);
}

int rename(const char* from, const char* to) {
    const int saved = errno;
    witness(from, to);
    errno = saved;
    const int result = real_rename()(from, to);
    if (result == 0) {
        const int kept = errno;
        notify("renamed", to);
        errno = kept;
    }
    return result;
}

int mkstemp(char* pattern) {
    static mkstemp_fn real;
    if (real == NULL) real = (mkstemp_fn)dlsym(RTLD_NEXT, "mkstemp");
    const int fd = real(pattern);
    if (fd >= 0) {
        const int kept = errno;
        notify("start", pattern);
        errno = kept;
    }
    return fd;
}
