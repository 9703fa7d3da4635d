// The program's end saves, made once: after a session's end signal no handler of the program
// runs, and a lost display makes the saves, ends the program with status 1, and saves nothing
// after a session's end saves.

#include "platform/qt/program_end.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace coilix {
namespace {

TEST(ProgramEndTest, NoHandlerRunsAfterTheSessionsEndSaves) {
    ProgramEnd end;
    int saves = 0;
    int handlersAfterSaves = 0;
    end.arm([&] {
        ++saves;
        return std::string();
    });
    // A tick that falls due while the signal is read runs in the same pass of the event loop,
    // after the saves.
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        end.run([&] {
            if (saves > 0) ++handlersAfterSaves;
        });
    });
    tick.start();
    std::raise(SIGTERM);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(end.over());
    // Whatever still comes, a key or a tick, finds the program ended.
    end.run([&] { ++handlersAfterSaves; });
    EXPECT_EQ(handlersAfterSaves, 0);
    // A second signal saves nothing more.
    end.endSession();
    EXPECT_EQ(saves, 1);
}

TEST(ProgramEndTest, TheMessagesOfALostDisplay) {
    struct Case {
        const char* message;
        bool lost;
    };
    const Case cases[] = {
        {"The X11 connection broke (error 1). Did the X11 server die?", true},
        {"The Wayland connection broke. Did the Wayland compositor die?", true},
        {"The Wayland connection experienced a fatal error: Protocol error", true},
        {"QXcbConnection: XCB error: 3 (BadWindow)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(saysDisplayLost(c.message), c.lost) << c.message;
}

// The saves of a death test's child, one line each in a file the parent reads. The child is the
// test program started again, with the parent's environment: the name comes from there.
std::filesystem::path savesLog() {
    if (std::getenv("COILIX_TEST_SAVES_LOG") == nullptr) {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() /
            ("coilix-program-end-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ::setenv("COILIX_TEST_SAVES_LOG", path.c_str(), 1);
    }
    return std::getenv("COILIX_TEST_SAVES_LOG");
}

std::string readSaves() {
    std::ifstream in(savesLog());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProgramEndDeathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        std::filesystem::remove(savesLog());
    }
    void TearDown() override { std::filesystem::remove(savesLog()); }

    static std::function<std::string()> logged(const char* name) {
        return [name] {
            std::ofstream(savesLog(), std::ios::app) << name << "\n";
            return std::string();
        };
    }
};

TEST_F(ProgramEndDeathTest, ALostDisplaySavesAndEndsWithStatusOne) {
    const char* messages[] = {"The X11 connection broke (error 1). Did the X11 server die?",
                              "The Wayland connection broke. Did the Wayland compositor die?"};
    for (const char* message : messages) {
        std::filesystem::remove(savesLog());
        EXPECT_EXIT(
            {
                ProgramEnd end;
                end.arm(logged("saved"));
                qWarning("%s", message);
            },
            ::testing::ExitedWithCode(1), "connection broke");
        EXPECT_EQ(readSaves(), "saved\n") << message;
    }
}

TEST_F(ProgramEndDeathTest, AnExitWhileArmedSaves) {
    EXPECT_EXIT(
        {
            ProgramEnd end;
            end.arm(logged("saved"));
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(readSaves(), "saved\n");
}

TEST_F(ProgramEndDeathTest, ALostDisplayAfterTheSessionsEndSavesNothingMore) {
    EXPECT_EXIT(
        {
            ProgramEnd end;
            end.arm(logged("saved"));
            end.endSession();
            qWarning("The X11 connection broke (error 1). Did the X11 server die?");
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(readSaves(), "saved\n");
    std::filesystem::remove(savesLog());
    // Nor after the player's own way out made them.
    EXPECT_EXIT(
        {
            ProgramEnd end;
            end.arm(logged("saved"));
            end.saved();
            qWarning("The X11 connection broke (error 1). Did the X11 server die?");
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(readSaves(), "");
}

}  // namespace
}  // namespace coilix
