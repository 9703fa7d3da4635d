// The data folder's file operations.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fake/fake_platform.h"
#include "platform/files.h"

namespace coilix {
namespace {

// Guards the atomic replace: a write leaves exactly the new bytes and no temporary file behind.
TEST(Files, WriteReplacesTheFileWhole) {
    fake::TempFolder folder;
    Files files(folder.path());
    // The first version is the longer one, 300 bytes against 2, so a write that left old bytes
    // past the new end would fail the comparison below.
    files.write("a.bin", std::vector<std::uint8_t>(300, 1));
    files.write("a.bin", {7, 8});
    EXPECT_EQ(files.read("a.bin"), (std::vector<std::uint8_t>{7, 8}));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    // A leftover under any name would raise this count to 2.
    EXPECT_EQ(entries, 1);
}

TEST(Files, MissingFilesAreNoErrorButFailedWritesThrow) {
    fake::TempFolder folder;
    Files files(folder.path() / "data");
    EXPECT_FALSE(files.exists("x.bin"));
    EXPECT_FALSE(files.read("x.bin"));
    EXPECT_NO_THROW(files.remove("x.bin"));
    // The folder goes away after `files` was built on it, so the write has nowhere to put its file
    // and must throw.
    std::filesystem::remove_all(folder.path() / "data");
    EXPECT_THROW(files.write("x.bin", {1}), std::runtime_error);
    // This also brings back the removed data folder. A directory under the file's name exists but
    // can't be read as a file, which must throw rather than pass for a missing file.
    std::filesystem::create_directories(folder.path() / "data" / "dir.bin");
    EXPECT_THROW(files.read("dir.bin"), std::runtime_error);
}

TEST(Files, DataFolderFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The text is copied because a later setenv may invalidate the pointer from getenv; after
    // that, `saved` is only tested for null.
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(defaultDataFolder(), std::filesystem::path("/tmp/xdg-test/coilix"));
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", "/home/someone", 1);
    // A relative XDG_DATA_HOME is passed over, and the folder comes from HOME instead.
    EXPECT_EQ(defaultDataFolder(), std::filesystem::path("/home/someone/.local/share/coilix"));
    if (saved) {
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace coilix
