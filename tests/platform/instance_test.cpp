// One program per data folder: the folder's lock, the socket's name, the request's words, and a
// later start's claim against a holder that listens, is still starting, was killed or is silent.

#include "platform/instance.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace coilix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives each test its own data folder and runtime folder, and checks that a data folder has one
// holder at a time and that a later start either reaches the holder or learns why it can't. A
// claim has two sides: the folder's lock, which decides who runs, and the socket under the runtime
// folder, through which the holder is asked to show itself. Most tests play both sides in one
// process, the holder on a thread, with an atomic flag fixing which side moves first.
// XDG_RUNTIME_DIR belongs to the whole process, so it must be put back after each test.
class InstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's folders.
        base_ = fs::temp_directory_path() /
                ("coilix-instance-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before its TearDown may have left a folder of the same name.
        fs::remove_all(base_);
        folder_ = base_ / "coilix";
        runtime_ = base_ / "runtime";
        fs::create_directories(folder_);
        fs::create_directories(runtime_);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Copied into a string before setenv below, which may invalidate the pointer getenv
        // returned.
        if (old != nullptr) oldRuntime_ = old;
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override {
        if (oldRuntime_) {
            ::setenv("XDG_RUNTIME_DIR", oldRuntime_->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        fs::remove_all(base_);
    }

    // Serves one request on `listening` as the running program does; returns the line it got.
    static std::string serveOne(int listening) {
        int connection = -1;
        // The poll has no time limit, and an accept that fails just goes back to waiting, so this
        // returns only after a client has connected.
        while (connection < 0) {
            pollfd watched{listening, POLLIN, 0};
            ::poll(&watched, 1, -1);
            connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        }
        // Read byte by byte up to the line end, which is dropped: "show\n" comes back as "show". A
        // connection closed early ends the line too.
        std::string line;
        char c = 0;
        while (::recv(connection, &c, 1, 0) == 1 && c != '\n') line += c;
        ::send(connection, kShownReply.data(), kShownReply.size(), MSG_NOSIGNAL);
        ::close(connection);
        return line;
    }

    fs::path base_, folder_, runtime_;
    // Empty when the variable was not set, so that TearDown removes it rather than leaving it set
    // to an empty text.
    std::optional<std::string> oldRuntime_;
};

TEST_F(InstanceTest, OneHolderAtATimeAndTheLockGoesWithItsProcess) {
    InstanceLock first(folder_);
    // Two locks in one process must exclude each other as two programs do; the claim tests below
    // rely on that.
    InstanceLock second(folder_);
    EXPECT_TRUE(first.take());
    EXPECT_FALSE(second.take());
    first.release();
    EXPECT_TRUE(second.take());
    second.release();

    // A holder killed outright leaves the folder free.
    std::array<int, 2> ready{};
    // The pipe tells the parent that the child has tried the lock. Without it the parent could try
    // first and find the folder free.
    ASSERT_EQ(::pipe(ready.data()), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock held(folder_);
        const char byte = held.take() ? 'y' : 'n';
        [[maybe_unused]] const ssize_t sent = ::write(ready[1], &byte, 1);
        ::pause();
        // Leaves without running the exit handlers and destructors that the child copied from the
        // test program.
        std::_Exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    InstanceLock later(folder_);
    EXPECT_FALSE(later.take());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for, so it is gone and its lock with it; straight after the kill
    // alone, the lock could still be held.
    EXPECT_TRUE(later.take());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(InstanceTest, EveryNameOfTheFolderFindsTheSameSocket) {
    fs::create_symlink(folder_, base_ / "link");
    fs::create_directories(base_ / "other");
    const fs::path socket = instanceSocketPath(folder_);
    EXPECT_EQ(socket.parent_path(), runtime_);
    EXPECT_EQ(instanceSocketPath(base_ / "link"), socket);
    // "other" has to exist for the ".." after it to be resolved on disk.
    EXPECT_EQ(instanceSocketPath(base_ / "other" / ".." / "coilix"), socket);
    EXPECT_NE(instanceSocketPath(base_ / "other"), socket);
    // Without a runtime folder the shared temporary folder holds it, under the user's id.
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_NE(instanceSocketPath(folder_).filename().string().find(std::to_string(::getuid())),
              std::string::npos);
}

TEST(InstanceRequestTest, ShowRequestsAndTheirTokens) {
    EXPECT_EQ(showRequest(""), "show\n");
    EXPECT_EQ(showRequest("abc_TIME12"), "show abc_TIME12\n");
    struct Case {
        std::string line;
        std::optional<std::string> token;
    };
    // An empty token and no value differ: "show" is a request without a token, while "show " is no
    // request at all. A token of exactly kMaxTokenLength characters passes, and one more is
    // refused.
    const Case cases[] = {
        {"show", ""},
        {"show tok-1_TIME5", "tok-1_TIME5"},
        {"show ", std::nullopt},
        {"show a b", std::nullopt},
        {"show a\tb", std::nullopt},
        {"show \x7f", std::nullopt},
        {"shows", std::nullopt},
        {"hide", std::nullopt},
        {"", std::nullopt},
        {"show " + std::string(kMaxTokenLength, 'x'), std::string(kMaxTokenLength, 'x')},
        {"show " + std::string(kMaxTokenLength + 1, 'x'), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseShowRequest(c.line), c.token) << c.line;
}

TEST(InstanceRequestTest, TheLaunchTimeOfAStartupId) {
    struct Case {
        const char* id;
        std::optional<std::uint32_t> time;
    };
    // The last "_TIME" counts, and only digits may follow it. 4294967295 is the largest 32-bit
    // value; one more gives no time instead of wrapping round to 0, and 0 itself counts as no
    // time.
    const Case cases[] = {
        {"launcher-42-host-coilix_TIME123456", 123456u},
        {"a_TIME1_TIME4294967295", 4294967295u},
        {"a_TIME4294967296", std::nullopt},
        {"a_TIME0", std::nullopt},
        {"a_TIME", std::nullopt},
        {"a_TIME12x", std::nullopt},
        {"no-time", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(startupIdTime(c.id), c.time) << c.id;
}

TEST_F(InstanceTest, AKilledProgramsSocketIsReplacedAndNothingElseIs) {
    const fs::path socket = instanceSocketPath(folder_);
    // A killed program closed its socket without removing it.
    ::close(listenForLaterStarts(socket));
    // Closing a bound socket leaves its name in the file system, and a plain bind to that name
    // would fail.
    ASSERT_TRUE(fs::is_socket(socket));
    const int listening = listenForLaterStarts(socket);
    ASSERT_GE(listening, 0);
    std::thread server([&] { EXPECT_EQ(serveOne(listening), "show"); });
    EXPECT_TRUE(askToShow(socket, showRequest(""), std::chrono::steady_clock::now() + 30s));
    // The thread still uses the listening socket, so it has to end before the socket is closed.
    server.join();
    ::close(listening);

    // A file of another kind under the name is not the program's to remove.
    fs::remove(socket);
    std::ofstream(socket) << "mine";
    EXPECT_LT(listenForLaterStarts(socket), 0);
    EXPECT_TRUE(fs::is_regular_file(socket));
}

TEST_F(InstanceTest, ALaterStartHandsOverToTheHolderOnceItListens) {
    const fs::path socket = instanceSocketPath(folder_);
    InstanceLock holder(folder_);
    ASSERT_TRUE(holder.take());
    // The holder is still starting: it listens only once the later start has found the lock taken
    // and nobody listening.
    std::atomic<bool> refused = false;
    std::thread starting([&] {
        while (!refused) std::this_thread::yield();
        const int listening = listenForLaterStarts(socket);
        EXPECT_EQ(serveOne(listening), "show token_TIME7");
        ::close(listening);
    });
    InstanceLock later(folder_);
    // The deadline is already reached, so this comes back without waiting for a listener. The
    // thread starts listening only after it.
    EXPECT_FALSE(askToShow(socket, "show\n", std::chrono::steady_clock::now()));
    refused = true;
    // The socket may not exist yet when the claim begins, so the claim has to keep trying. The 30
    // seconds are a limit for slow machines, not a wait.
    EXPECT_EQ(claimDataFolder(later, socket, showRequest("token_TIME7"), 30s), Claim::HandedOver);
    EXPECT_FALSE(later.held());
    starting.join();
}

TEST_F(InstanceTest, ALaterStartRunsOnceTheHolderLetsGo) {
    const fs::path socket = instanceSocketPath(folder_);
    InstanceLock holder(folder_);
    ASSERT_TRUE(holder.take());
    // The holder ends without ever listening: its lock comes free.
    std::atomic<bool> waiting = false;
    std::thread ending([&] {
        while (!waiting) std::this_thread::yield();
        holder.release();
    });
    InstanceLock later(folder_);
    // Shows that the folder is taken before the flag lets the other thread release it.
    EXPECT_FALSE(later.take());
    waiting = true;
    // Whether the release comes before or during the claim, the result is the same: nobody
    // listens, and the free lock is taken.
    EXPECT_EQ(claimDataFolder(later, socket, showRequest(""), 30s), Claim::Run);
    EXPECT_TRUE(later.held());
    ending.join();
}

TEST_F(InstanceTest, ASilentHolderIsReportedAfterThePatience) {
    const fs::path socket = instanceSocketPath(folder_);
    InstanceLock holder(folder_);
    ASSERT_TRUE(holder.take());
    InstanceLock later(folder_);
    // This patience runs out in full, so it is kept short.
    EXPECT_EQ(claimDataFolder(later, socket, showRequest(""), 100ms), Claim::NoAnswer);
    EXPECT_FALSE(later.held());
    // The lock that already holds the folder may claim it again, though nobody listens on the
    // socket.
    EXPECT_EQ(claimDataFolder(holder, socket, showRequest(""), 100ms), Claim::Run);
}

}  // namespace
}  // namespace coilix
