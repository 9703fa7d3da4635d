// The update check and the installation as the program runs them, over Qt's network and event
// loop, against a loopback HTTPS update site laid out by the release script and signed by the
// real minisign tool.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "online/reports.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_online.h"
#include "platform/qt/headless.h"
#include "tests/support/loopback_site.h"
#include "tests/support/minisign_tool.h"
#include "tests/support/whole_program.h"

namespace coilix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNewProgram = "#!/bin/sh\necho 'Coilix 1.2.3.2'\n";
constexpr const char* kOldProgram = "the running program";

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Runs the event loop until `done` holds or a minute has passed; returns whether it holds.
bool processUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// The program on the Qt platform, its posted tasks run by the event loop, its own file a
// stand-in in a folder of the test's.
struct QtProgram {
    explicit QtProgram(const std::string& site, const std::string& key) {
        online.addresses.update = site;
        online.addresses.feedback = site + "formResponse";
        online.updateKey = key;
        host.own = programFolder.path() / "coilix";
        writeText(host.own, kOldProgram);
        form.offer.setDownloadPause(0);
        form.create();
        form.startUp.tick();
        form.startUp.tick();
        form.offer.accept().setChecked(true);
        form.offer.proceed();  // the first-run agreement
    }
    bool offerShowing() { return !qt.window.surfaceVisible() && form.offer.title().visible(); }

    fake::TempFolder dataFolder, programFolder;
    HeadlessPlatform qt{600, 600, dataFolder.path()};
    QtNetwork network;
    QtUiThread ui{[](const std::function<void()>& task) { task(); }};
    fake::FakeProgramHost host;
    Online online{network, ui, host, OnlineAddresses{}, ""};
    Platform platform{qt.canvas, qt.window, qt.timers, qt.files, qt.resources,
                      qt.clock,  qt.random, qt.sound,  online};
    WholeProgram form{platform};
};

class QtUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(MinisignTool::present());
        site.start();
        tool.makeKey("signer");
        writeText(keys.path() / "Coilix.txt", kNewProgram);
        const std::string command = std::string("sh '") + COILIX_RELEASE_SCRIPT + "' '" +
                                    (keys.path() / "Coilix.txt").string() + "' '" +
                                    (keys.path() / "signer.key").string() + "' '" +
                                    site.siteFolder() + "' 1.2.3.2 >/dev/null";
        const std::string withKey =
            "COILIX_UPDATE_PUBLIC_KEY='" + tool.keyLine("signer") + "' " + command;
        ASSERT_EQ(std::system(withKey.c_str()), 0) << withKey;
    }

    std::string served(const std::string& name) const { return site.siteFolder() + "/" + name; }

    fake::TempFolder keys;
    MinisignTool tool{keys.path()};
    LoopbackSite site;
};

// Catches an offer for the program's own version or none for another, files the check should
// have removed or kept, and a report that is not the exact installation report.
TEST_F(QtUpdateTest, TheCheckOffersOnlyAnotherVersion) {
    std::size_t reports = 0;
    for (const std::string& version : {std::string("1.2.3.2"), programVersion()}) {
        SCOPED_TRACE(version);
        ++reports;
        writeText(served("Lastversion.txt"), version + "\r\n");
        QtProgram program(site.base(), tool.keyLine("signer"));
        const std::string report = "/formResponse?entry.750461711=Coilix(installation)";
        ASSERT_TRUE(processUntil([&] { return occurrences(site.requests(), report) == reports; }))
            << site.requests();
        QCoreApplication::processEvents();
        const bool another = version != programVersion();
        EXPECT_EQ(program.offerShowing(), another);
        if (another) {
            EXPECT_EQ(program.form.offer.agree().caption(), "Download");
        }
        const Files& files = program.qt.files;
        EXPECT_TRUE(files.exists("License.txt"));
        for (const char* gone : {"Lastversion.txt", "Whatsnew.txt", "Appsize.txt"}) {
            EXPECT_FALSE(files.exists(gone)) << gone;
        }
        EXPECT_EQ(program.form.offer.shared().expectedSize.load(),
                  std::ssize(std::string(kNewProgram)));
    }
}

// A file from the site is installed only with the maker's signature: the genuine one replaces the
// program and starts; a tampered one leaves the program's file as it was and the game going on.
TEST_F(QtUpdateTest, OnlyTheSignedFileIsInstalled) {
    writeText(served("Lastversion.txt"), "1.2.3.2\r\n");
    const std::string genuine = MinisignTool::readText(served("Coilix.txt"));
    for (const bool tampered : {false, true}) {
        SCOPED_TRACE(tampered ? "tampered" : "genuine");
        std::string file = genuine;
        if (tampered) file[5] ^= 1;
        writeText(served("Coilix.txt"), file);
        QtProgram program(site.base(), tool.keyLine("signer"));
        ASSERT_TRUE(processUntil([&] { return program.offerShowing(); }));
        program.form.offer.accept().setChecked(true);
        program.form.offer.acceptanceTicked();
        program.form.offer.proceed();
        ASSERT_TRUE(
            processUntil([&] { return program.form.offer.downloadVerdict() != Verdict::None; }));
        while (program.form.offer.downloadTimer().enabled())
            program.form.offer.showDownloadProgress();

        EXPECT_EQ(MinisignTool::readText(program.host.own), tampered ? kOldProgram : kNewProgram);
        EXPECT_EQ(program.host.started.size(), tampered ? 0u : 1u);
        EXPECT_EQ(fs::exists(program.host.own.parent_path() / InstallWorker::kOldName), !tampered);
        EXPECT_EQ(program.qt.window.surfaceVisible(), tampered) << "the offer closes on a refusal";
    }
}

// A site that answers with errors or not at all: no offer, no report, and no file of its error
// page in the data folder.
TEST_F(QtUpdateTest, AFailingSiteOffersNothing) {
    for (const std::string& address :
         {site.base() + "status/500/", std::string("https://127.0.0.1:1/")}) {
        SCOPED_TRACE(address);
        QtProgram program(address, tool.keyLine("signer"));
        if (address.starts_with(site.base())) {
            ASSERT_TRUE(processUntil([&] {
                return site.requests().find("/status/500/Lastversion.txt") != std::string::npos;
            }));
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(program.offerShowing());
        EXPECT_FALSE(program.qt.files.exists("Lastversion.txt"));
    }
    EXPECT_EQ(site.requests().find("formResponse"), std::string::npos) << site.requests();
}

}  // namespace
}  // namespace coilix::testing
