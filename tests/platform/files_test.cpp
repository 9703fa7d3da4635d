// The data folder's file operations.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <utility>

#include "platform/fake/fake_files.h"
#include "platform/files.h"
#include "tests/support/file_calls.h"

namespace coilix {
namespace {

// Guards the atomic replace: a write leaves exactly the new bytes and no temporary file behind.
TEST(Files, WriteReplacesTheFileWhole) {
    fake::TempFolder folder;
    Files files(folder.path());
    files.write("a.bin", std::vector<std::uint8_t>(300, 1));
    files.write("a.bin", {7, 8});
    EXPECT_EQ(files.read("a.bin"), (std::vector<std::uint8_t>{7, 8}));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(Files, MissingFilesAreNoErrorButFailedWritesThrow) {
    fake::TempFolder folder;
    Files files(folder.path() / "data");
    EXPECT_FALSE(files.exists("x.bin"));
    EXPECT_FALSE(files.read("x.bin"));
    EXPECT_NO_THROW(files.remove("x.bin"));
    std::filesystem::remove_all(folder.path() / "data");
    EXPECT_THROW(files.write("x.bin", {1}), std::runtime_error);
    std::filesystem::create_directories(folder.path() / "data" / "dir.bin");
    EXPECT_THROW(files.read("dir.bin"), std::runtime_error);
}

// Sets an environment variable, or removes it for nullptr, until the end of the scope, then puts
// back what was there, so that no other test runs with a changed HOME or XDG_DATA_HOME.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (saved_) {
            ::setenv(name_.c_str(), saved_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> saved_;
};

// Catches a data folder that ignores XDG_DATA_HOME, takes a relative or empty one instead of
// falling back to the home folder's .local/share, or, without HOME, is made under the working
// folder instead of the home folder the password database gives the user.
TEST(Files, DataFolderFollowsXdgDataHomeThenTheHomeFolder) {
    const struct passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const std::string own = std::string(user->pw_dir) + "/.local/share/coilix";
    const struct {
        const char* home;
        const char* xdg;
        std::string folder;
    } cases[] = {
        {"/home/someone", "/tmp/xdg-test", "/tmp/xdg-test/coilix"},
        {"/home/someone", "relative", "/home/someone/.local/share/coilix"},
        {"/home/someone", "", "/home/someone/.local/share/coilix"},
        {"/home/someone", nullptr, "/home/someone/.local/share/coilix"},
        {nullptr, nullptr, own},
        {"", nullptr, own},
        {"relative", "", own},
        {nullptr, "/tmp/xdg-test", "/tmp/xdg-test/coilix"},
    };
    for (const auto& c : cases) {
        const ScopedEnv home("HOME", c.home);
        const ScopedEnv data("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(defaultDataFolder(), std::filesystem::path(c.folder))
            << "HOME " << (c.home ? c.home : "unset") << ", XDG_DATA_HOME "
            << (c.xdg ? c.xdg : "unset");
    }
}

}  // namespace
}  // namespace coilix

namespace coilix {
namespace {

namespace fs = std::filesystem;

// Guards the bounded reads: only regular files, only the bytes the caller's format uses, so a
// data file linked to a device or grown huge can neither hang nor exhaust the program.
TEST(Files, ReadsTakeOnlyRegularFilesAndOnlyWhatTheFormatUses) {
    fake::TempFolder folder;
    Files files(folder.path());
    std::vector<std::uint8_t> big(1000);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i / 56);
    files.write("big.bin", big);
    EXPECT_EQ(files.read("big.bin", 100)->size(), 100u);
    EXPECT_EQ(*files.readLastRecord("big.bin", 56), std::vector<std::uint8_t>(56, 16))
        << "1000 bytes hold 17 whole records; the last starts at 896";
    EXPECT_EQ(files.readLastRecord("big.bin", 2000)->size(), 0u);
    EXPECT_FALSE(files.readLastRecord("none.bin", 56));

    // A named pipe stands for any file that is not a regular one; it would block a plain read.
    ASSERT_EQ(::mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
    fs::create_symlink(folder.path() / "pipe", folder.path() / "piped.bin");
    try {
        files.read("piped.bin", 100);
        ADD_FAILURE() << "a pipe was read";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("piped.bin"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(files.unreadable("piped.bin"));
    try {
        files.write("piped.bin", {1});
        ADD_FAILURE() << "what could not be read is written over";
    } catch (const UnreadFile& error) {
        EXPECT_STREQ(error.what(), "piped.bin was not saved: it could not be read in this run.");
    }
    EXPECT_NO_THROW(files.writeUnlessUnreadable("piped.bin", {1})) << "the records' saves skip it";

    Files fresh(folder.path());
    EXPECT_THROW(fresh.write("piped.bin", {1}), std::runtime_error)
        << "a link is written through only to a regular file";
    EXPECT_TRUE(fs::is_fifo(folder.path() / "pipe"));
}

// Guards what a replaced file keeps: its permissions, and a link stays a link to the file it
// names, which gets the new bytes.
TEST(Files, WritesKeepTheModeAndWriteThroughLinks) {
    fake::TempFolder folder;
    fs::create_directories(folder.path() / "data");
    fs::create_directories(folder.path() / "elsewhere");
    Files files(folder.path() / "data");
    files.write("private.bin", {1});
    fs::permissions(folder.path() / "data" / "private.bin", fs::perms(0600));
    files.write("private.bin", {2});
    EXPECT_EQ(fs::status(folder.path() / "data" / "private.bin").permissions(), fs::perms(0600));
    files.write("new.bin", {3});
    EXPECT_EQ(fs::status(folder.path() / "data" / "new.bin").permissions(), fs::perms(0644));

    fs::create_symlink("../elsewhere/real.bin", folder.path() / "data" / "linked.bin");
    files.write("linked.bin", {4, 5});
    files.write("linked.bin", {6});
    EXPECT_TRUE(fs::is_symlink(folder.path() / "data" / "linked.bin"));
    EXPECT_EQ(files.read("linked.bin"), (std::vector<std::uint8_t>{6}));
    EXPECT_EQ(fs::file_size(folder.path() / "elsewhere" / "real.bin"), 1u);
}

// Guards a staged file put in place: like a write, it keeps the file's permissions and a link to
// it, and leaves nothing behind; a file in the place that is not a regular one is not replaced.
TEST(Files, AStagedFileTakesThePlaceAsAWriteDoes) {
    fake::TempFolder folder;
    fs::create_directories(folder.path() / "data");
    fs::create_directories(folder.path() / "elsewhere");
    const Files files(folder.path() / "data");
    fs::create_symlink("../elsewhere/real.bin", folder.path() / "data" / "linked.bin");
    files.write("linked.bin", {1});
    fs::permissions(folder.path() / "elsewhere" / "real.bin", fs::perms(0600));
    files.write("staged", {2, 3});
    files.replaceWith("linked.bin", "staged");
    EXPECT_TRUE(fs::is_symlink(folder.path() / "data" / "linked.bin"));
    EXPECT_EQ(files.read("linked.bin"), (std::vector<std::uint8_t>{2, 3}));
    EXPECT_EQ(fs::status(folder.path() / "elsewhere" / "real.bin").permissions(), fs::perms(0600));
    EXPECT_FALSE(files.exists("staged"));

    fs::create_directories(folder.path() / "data" / "dir.bin");
    files.write("staged", {4});
    EXPECT_THROW(files.replaceWith("dir.bin", "staged"), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(folder.path() / "data" / "dir.bin"));
    EXPECT_EQ(files.read("staged"), (std::vector<std::uint8_t>{4})) << "the staged file stays";
}

// Guards the start after a write killed half-way: the temporary files of the program's own names
// go; a player's own hidden files, however alike, and other programs' stay.
TEST(Files, OnlyTheProgramsOwnLeftoverTemporaryFilesAreRemovedAtStart) {
    fake::TempFolder folder;
    const std::vector<std::string> kept = {"Settings.bin",
                                           ".hidden",
                                           ".Highscores.bin.copy01",
                                           ".Notes.txt.MyCopy",
                                           ".Settings.bin.Ab12Cd",
                                           ".Other.bin.coilix-Ab12Cd",
                                           "Settings.bin.coilix-Ab12Cd",
                                           ".Settings.bin.coilix-Ab12C",
                                           ".Settings.bin.coilix-Ab12Cde",
                                           ".Settings.bin.coilix-Ab12C-",
                                           ".Settings.bin.coilix.Ab12Cd",
                                           ".Xettings.bin.coilix-Ab12Cd"};
    const std::vector<std::string> leftovers = {
        ".Settings.bin.coilix-Ab12Cd", ".Game.bin.coilix-xYz789", ".Whatsnew.txt.coilix-000000"};
    for (const auto& name : kept) std::ofstream(folder.path() / name) << "x";
    for (const auto& name : leftovers) std::ofstream(folder.path() / name) << "x";
    Files files(folder.path(), {"Settings.bin", "Game.bin", "Whatsnew.txt"});
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder.path() / name)) << name;
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(folder.path() / name)) << name;

    // A write's own temporary file is one the rule knows: a write killed before its rename leaves
    // nothing after the next start.
    const std::string made = [&] {
        std::string pattern = (folder.path() / ".Game.bin.coilix-XXXXXX").string();
        ::close(::mkstemp(pattern.data()));
        return fs::path(pattern).filename().string();
    }();
    Files again(folder.path(), {"Game.bin"});
    EXPECT_FALSE(fs::exists(folder.path() / made)) << made;
}

// Guards the update offer of a packaged program: one under /usr is never replaced, even by root,
// who could write there; elsewhere the files decide.
TEST(Files, OnlyAWritableProgramOutsideUsrMayBeReplaced) {
    const struct {
        const char* program;
        bool system;
    } places[] = {
        {"/usr/games/coilix", true},           {"/usr/local/games/coilix", true},
        {"/usr/./games/coilix", true},         {"/usr", true},
        {"/usr/../home/player/coilix", false}, {"/usrx/coilix", false},
        {"/home/player/usr/coilix", false},    {"usr/games/coilix", false},
        {"player/usr/coilix", false},          {"/", false},
    };
    for (const auto& p : places) EXPECT_EQ(isSystemInstalled(p.program), p.system) << p.program;

    fake::TempFolder folder;
    std::ofstream(folder.path() / "coilix") << "x";
    EXPECT_TRUE(programFileReplaceable(folder.path() / "coilix"));
    EXPECT_FALSE(programFileReplaceable(folder.path() / "absent"));
    EXPECT_FALSE(programFileReplaceable("/usr/games/coilix"));
    // Writable by root, who runs these tests on the build machines.
    EXPECT_FALSE(programFileReplaceable("/usr/bin/env"));
}

// The calls recorded, one a line, for a failure's message.
std::string listed(const std::vector<std::string>& calls) {
    std::string out;
    for (const std::string& call : calls) out += "\n  " + call;
    return out;
}

std::string quoted(const std::string& text) {
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// Catches a data file whose new bytes take its name before they are on disk, where a power cut
// after the rename would leave the name on an empty or partial file, or a rename not made durable:
// the temporary file is synced, then renamed over the file, then the folder is synced. The same
// for the pending Settings.bin put in place.
TEST(Files, ADataFileIsSyncedBeforeItsRenameAndTheFolderAfter) {
    fake::TempFolder folder;
    const std::string given = folder.path().string();
    const std::string real = fs::canonical(folder.path()).string();
    const Files files(folder.path());
    for (const std::string name : {"Settings.bin", "Game.bin", "Highscores.bin", "Statistics.bin",
                                   "Achievements.bin", "Settings.bin.pending"}) {
        const testing::FileCallLog log;
        files.write(name, {1, 2, 3});
        const std::vector<std::string> calls = log.calls();
        const std::string temporary = "/\\." + quoted(name) + "\\.coilix-[A-Za-z0-9]{6}";
        const std::regex expected[] = {
            std::regex("fsync " + quoted(real) + temporary),
            std::regex("rename " + quoted(given) + temporary + " " + quoted(given + "/" + name)),
            std::regex("fsync " + quoted(real)),
        };
        ASSERT_EQ(calls.size(), std::size(expected)) << name << listed(calls);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_TRUE(std::regex_match(calls[i], expected[i]))
                << name << ": call " << i << " out of order" << listed(calls);
        }
    }
    const testing::FileCallLog log;
    files.replaceWith("Settings.bin", "Settings.bin.pending");
    EXPECT_EQ(log.calls(), (std::vector<std::string>{"rename " + given + "/Settings.bin.pending " +
                                                         given + "/Settings.bin",
                                                     "fsync " + real}));
    EXPECT_EQ(files.read("Settings.bin"), (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace coilix
