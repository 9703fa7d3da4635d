// The update check on its thread as the program runs it, the offer it opens, and the download
// and installation of a new version signed by the real minisign tool.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "online/reports.h"
#include "settings/settings_file.h"
#include "tests/support/file_calls.h"
#include "tests/support/minisign_tool.h"
#include "tests/support/program_fixture.h"

namespace coilix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSite = "https://updates.test/coilix/";
constexpr const char* kForm = "https://forms.test/coilix/formResponse";
constexpr const char* kNewProgram = "#!/bin/sh\necho new version\n";
constexpr const char* kOldProgram = "the running program";

std::string site(const std::string& file) {
    return kSite + file;
}

std::vector<std::uint8_t> bytesOfText(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string textOf(const Files& files, const std::string& name) {
    const auto bytes = files.read(name, InstallWorker::kProgramLimit);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
}

class UpdateOfferTest : public ::testing::Test {
  protected:
    UpdateOfferTest() {
        fake.online.addresses.update = kSite;
        fake.online.addresses.feedback = kForm;
        form.offer.setDownloadPause(0);
        program.write(fake.host.own.filename().string(), bytesOfText(kOldProgram));
    }

    // A site that offers version `version` with two lines of notes in each language.
    void publish(const std::string& version) {
        auto& answers = fake.network.answers;
        answers[site("Lastversion.txt")] = {true, version + "\r\n"};
        answers[site("Whatsnew_EN.txt")] = {true, "Faster snake\r\nNew colours\r\n"};
        answers[site("Whatsnew_RU.txt")] = {true, "\xC1\xFB\xF1\xF2\xF0\xE5\xE5\r\n"};  // Быстрее
        answers[site("License_EN.txt")] = {true, "Licence of the new version\r\n"};
        answers[site("Appsize.txt")] = {true, std::to_string(std::string(kNewProgram).size())};
    }

    // Start-up to the main menu with the first-run agreement accepted, in full screen when
    // asked, then the check's findings.
    void startAndWaitForTheOffer(bool fullScreen = false) {
        startUp(form);
        acceptAgreement(form, fake.window);
        if (fullScreen) {
            form.settings.fullScreen = 1;
            form.windowMode.apply(WindowShape::FullScreen);
        }
        ASSERT_TRUE(fake.ui.waitAndRun()) << "the check posted nothing";
    }

    // The first run's report, the check's last step.
    static std::string installationReport() {
        return std::string(kForm) +
               "?entry.750461711=Coilix(installation)"
               "&entry.2078020227=UserID2026.12.15.10.30.0.0.192.168.1.20"
               "Version1.2.3.1Screen1920x1080&submit=Submit";
    }
    void waitForTheCheckToEnd() { ASSERT_TRUE(fake.network.waitForRequest(installationReport())); }

    bool offerShowing() const {
        return !window.surfaceShown && controls.title.visible() && controls.agree.state.shown;
    }

    fake::FakePlatform fake;
    fake::FakeWindow& window = fake.window;
    Files program{fake.host.own.parent_path()};
    WholeProgram form{fake.platform};
    OfferControls controls{form.offer};
};

// The offer's agreement ticked and "Download" pressed; returns once the download thread has
// given its verdict.
void download(WholeProgram& form) {
    const OfferControls controls{form.offer};
    controls.accept.ticked = true;
    form.offer.acceptanceTicked();
    ASSERT_TRUE(controls.agree.enabled());
    form.offer.proceed();
    ASSERT_TRUE(controls.progress.shown);
    const UpdateOffer& offer = form.offer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (offer.downloadVerdict() == Verdict::None &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_NE(offer.downloadVerdict(), Verdict::None);
}

// Catches an offer with the wrong content or shape, files the check should have removed, and a
// check that offers its own version.
TEST_F(UpdateOfferTest, AnotherVersionOpensTheOfferWithItsNotes) {
    publish("1.2.3.2");
    startAndWaitForTheOffer(true);

    EXPECT_TRUE(offerShowing());
    EXPECT_EQ(window.background, 0xFFFBF0u);
    EXPECT_EQ(controls.title.text(), "New update");
    EXPECT_EQ(controls.text.lines, (std::vector<std::string>{"Faster snake", "New colours"}));
    EXPECT_TRUE(controls.text.shown && controls.text.scrolledToTop);
    EXPECT_EQ(controls.agree.caption(), "Download");
    EXPECT_FALSE(controls.agree.enabled()) << "the agreement is not accepted yet";
    EXPECT_EQ(controls.change.caption(), "Read license agreement");
    EXPECT_EQ(controls.notNow.caption(), "Not now");
    EXPECT_TRUE(controls.accept.state.shown && !controls.accept.ticked);
    EXPECT_EQ(form.offer.shared().updateReady.load(), 0);
    EXPECT_FALSE(window.maximised) << "the offer shows in the 600 x 600 window";
    EXPECT_EQ((std::pair{window.width, window.height}), (std::pair{600, 600}));
    EXPECT_EQ(window.cursor, Cursor::Default);

    waitForTheCheckToEnd();
    fake.ui.runPosted();
    EXPECT_EQ(form.offer.shared().receivedBytes.load(), 0)
        << "the bar counts the new version's bytes only";
    EXPECT_EQ(textOf(fake.files, "License.txt"), "Licence of the new version\r\n");
    for (const char* gone : {"Lastversion.txt", "Whatsnew.txt", "Appsize.txt"}) {
        EXPECT_FALSE(fake.files.exists(gone)) << gone;
    }
}

TEST_F(UpdateOfferTest, TheOwnVersionOpensNoOffer) {
    publish(programVersion());
    startUp(form);
    acceptAgreement(form, fake.window);
    waitForTheCheckToEnd();
    fake.ui.runPosted();
    EXPECT_FALSE(offerShowing());
    EXPECT_TRUE(window.surfaceShown);
    EXPECT_EQ(form.navigator.state().screen, Screen::MainMenu);
    EXPECT_EQ(form.offer.shared().expectedSize.load(), std::ssize(std::string(kNewProgram)));
}

// The notes come in the player's language, and the offer's captions follow the language the
// player has now rather than the one start-up set them in.
// Catches an offer whose "Download" can only fail: a program the player may not replace (as the
// package manager installs it) is offered nothing, while the check still runs and reports.
TEST_F(UpdateOfferTest, AProgramThePlayerCannotReplaceIsOfferedNothing) {
    fake.host.replaceable = false;
    publish("1.2.3.2");
    startUp(form);
    acceptAgreement(form, fake.window);
    waitForTheCheckToEnd();
    fake.ui.runPosted();
    form.keyDown('B', {});
    form.keyDown(key::Space, {});  // a pause, which opens an offer that waited
    ASSERT_EQ(form.session.game().data().gameState, GameState::Paused);
    EXPECT_FALSE(offerShowing());
    EXPECT_TRUE(window.surfaceShown);
    EXPECT_EQ(form.offer.shared().expectedSize.load(), std::ssize(std::string(kNewProgram)))
        << "the check read the site as before";
}

TEST_F(UpdateOfferTest, TheOfferSpeaksThePlayersLanguage) {
    publish("1.2.3.2");
    SettingsState russian{defaultSettings(), defaultSettings()};
    russian.settings.language = Language::Russian;
    saveSettings(fake.files, russian);
    startUp(form);
    form.settings.language = Language::English;  // switched on the settings screen
    ASSERT_TRUE(fake.ui.waitAndRun());
    EXPECT_EQ(controls.text.lines, std::vector<std::string>{"Быстрее"});
    EXPECT_EQ(controls.agree.caption(), "Download");
    EXPECT_EQ(controls.change.caption(), "Read license agreement");
    EXPECT_EQ(controls.accept.caption(), "I read and accept license agreement");
}

// Catches views that lose the notes or leave the wrong controls, and a missing agreement file
// that breaks the offer instead of being reported.
TEST_F(UpdateOfferTest, TheAgreementAndTheNotesTakeTurns) {
    publish("1.2.3.2");
    startAndWaitForTheOffer();
    waitForTheCheckToEnd();

    form.offer.switchTextOrLanguage();
    EXPECT_EQ(controls.change.caption(), "Back");
    EXPECT_EQ(controls.title.text(), "License agreement");
    EXPECT_EQ(controls.text.lines, std::vector<std::string>{"Licence of the new version"});
    EXPECT_FALSE(controls.agree.state.shown || controls.notNow.state.shown ||
                 controls.accept.state.shown);

    form.offer.switchTextOrLanguage();
    EXPECT_EQ(controls.change.caption(), "Read license agreement");
    EXPECT_EQ(controls.title.text(), "New update");
    EXPECT_EQ(controls.text.lines, (std::vector<std::string>{"Faster snake", "New colours"}));
    EXPECT_TRUE(controls.agree.state.shown && controls.notNow.state.shown &&
                controls.accept.state.shown);

    fake.files.remove("License.txt");
    EXPECT_THROW(form.offer.switchTextOrLanguage(), std::runtime_error);
    EXPECT_EQ(controls.change.caption(), "Back");
    EXPECT_TRUE(controls.text.lines.empty() && controls.text.shown);
    form.offer.switchTextOrLanguage();
    EXPECT_EQ(controls.text.lines.size(), 2u);
}

// "Not now" from a full-screen game: back to full screen, the controls gone, the game going on.
TEST_F(UpdateOfferTest, NotNowReturnsToTheScreenAndTheWindowMode) {
    publish("1.2.3.2");
    startAndWaitForTheOffer(true);
    controls.notNow.click();
    EXPECT_TRUE(window.surfaceShown);
    EXPECT_EQ(window.background, kBlack);
    EXPECT_TRUE(window.maximised);
    EXPECT_FALSE(controls.title.visible() || controls.text.shown || controls.accept.state.shown ||
                 controls.agree.state.shown || controls.notNow.state.shown ||
                 controls.change.state.shown);
    EXPECT_EQ(form.navigator.state().screen, Screen::MainMenu) << "the menu the offer came over";
}

class InstallTest : public UpdateOfferTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(MinisignTool::present());
        tool.makeKey("signer");
        tool.makeKey("other");
        fake.online.updateKey = tool.keyLine("signer");
        publish("1.2.3.2");
    }
    fake::TempFolder keys;
    MinisignTool tool{keys.path()};
};

// Catches an installation that starts an unchecked file, loses the player's state, or leaves
// the old program's name in place.
TEST_F(InstallTest, ASignedNewVersionReplacesTheProgramAndStarts) {
    auto& answers = fake.network.answers;
    answers[site("Coilix.txt")] = {true, kNewProgram};
    answers[site("Coilix.txt.minisig")] = {true,
                                           tool.sign(kNewProgram, MinisignTool::Form::Prehashed)};
    startAndWaitForTheOffer();
    form.settings.ratingSent = 1;
    form.statistics.gamesPlayed = 7;
    download(form);
    ASSERT_EQ(form.offer.downloadVerdict(), Verdict::Accepted);
    // The bar stands full for 100 ticks before the new version starts.
    for (int i = 1; i < 100; ++i) ASSERT_TRUE(fake::fire(form.offer.downloadTimer()));
    EXPECT_TRUE(fake.host.started.empty());
    EXPECT_FALSE(window.terminated);
    ASSERT_TRUE(fake::fire(form.offer.downloadTimer()));
    EXPECT_FALSE(form.offer.downloadTimer().enabled());

    EXPECT_EQ(textOf(program, fake.host.own.filename().string()), kNewProgram);
    EXPECT_EQ(textOf(program, InstallWorker::kOldName), kOldProgram);
    const auto perms = fs::status(fake.host.own).permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << "made executable once accepted";
    EXPECT_EQ(fake.host.started, std::vector<fs::path>{fake.host.own});
    EXPECT_TRUE(window.terminated);
    EXPECT_EQ(controls.progress.at, controls.progress.maximum);
    EXPECT_EQ(form.offer.fullTicks(), 100);
    // The state of the ended run is on disk for the new version.
    EXPECT_EQ(loadSettings(fake.files).settings.ratingSent, 0);
    EXPECT_EQ(loadStatistics(fake.files).gamesPlayed, 7);
}

// Each way a download can fail to be the signed program: the running program keeps its file and
// its name, nothing starts, and the offer closes as with "Not now".
TEST_F(InstallTest, AnythingButTheSignedFileIsRefused) {
    const std::string genuine = tool.sign(kNewProgram, MinisignTool::Form::Prehashed);
    std::string flipped = kNewProgram;
    flipped[3] ^= 1;
    const std::string full = kNewProgram;
    const std::string longer = full + std::string(100, '#');
    const struct {
        const char* name;
        std::optional<std::string> file, signature;
        std::string size = std::to_string(std::string(kNewProgram).size());
    } cases[] = {
        {"a flipped byte", flipped, genuine},
        {"another key", full, tool.sign(kNewProgram, MinisignTool::Form::Legacy, "other")},
        {"a truncated file", full.substr(0, full.size() - 4), genuine},
        {"no signature", full, std::nullopt},
        {"a malformed signature", full, "untrusted comment: x\nnot base64\n"},
        {"no file", std::nullopt, genuine},
        {"a genuine older release offered as the new version", full,
         tool.sign(kNewProgram, MinisignTool::Form::Prehashed, "signer", "1.2.3.0")},
        {"a genuine release whose version begins with the one offered", full,
         tool.sign(kNewProgram, MinisignTool::Form::Prehashed, "signer", "1.2.3.20")},
        {"a file longer than the size announced", longer,
         tool.sign(longer, MinisignTool::Form::Prehashed)},
        {"no size announced", full, genuine, "0"},
        {"a size over 256 MB", full, genuine, "268435457"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake::FakePlatform fresh;
        fresh.online.addresses.update = kSite;
        fresh.online.updateKey = fake.online.updateKey;
        fresh.network.answers = fake.network.answers;
        if (c.file) fresh.network.answers[site("Coilix.txt")] = {true, *c.file};
        if (c.signature) fresh.network.answers[site("Coilix.txt.minisig")] = {true, *c.signature};
        fresh.network.answers[site("Appsize.txt")] = {true, c.size + "\r\n"};
        const Files folder(fresh.host.own.parent_path());
        folder.write(fresh.host.own.filename().string(), bytesOfText(kOldProgram));
        auto installer = std::make_unique<WholeProgram>(fresh.platform);
        installer->offer.setDownloadPause(0);
        startUp(*installer);
        acceptAgreement(*installer, fresh.window);
        ASSERT_TRUE(fresh.ui.waitAndRun());
        download(*installer);
        EXPECT_EQ(installer->offer.downloadVerdict(), Verdict::Rejected);
        EXPECT_TRUE(fake::fire(installer->offer.downloadTimer()));
        EXPECT_FALSE(installer->offer.downloadTimer().enabled());
        EXPECT_EQ(textOf(folder, fresh.host.own.filename().string()), kOldProgram);
        EXPECT_FALSE(folder.exists(InstallWorker::kOldName));
        EXPECT_FALSE(folder.exists(InstallWorker::kPartName));
        EXPECT_LE(fresh.network.delivered[site("Coilix.txt")], std::string(kNewProgram).size())
            << "the transfer ends at the size announced";
        EXPECT_EQ(fresh.window.messages,
                  std::vector<std::string>{
                      "The new version could not be installed.\nThe program was not changed."});
        EXPECT_TRUE(fresh.host.started.empty());
        EXPECT_FALSE(fresh.window.terminated);
        EXPECT_TRUE(fresh.window.surfaceShown);
        const OfferControls freshControls{installer->offer};
        EXPECT_FALSE(freshControls.progress.shown || freshControls.agree.state.shown);
        installer.reset();
        EXPECT_EQ(textOf(folder, fresh.host.own.filename().string()), kOldProgram)
            << "the refusal is undone once";
    }
}

// A program closed during the download keeps its file under its own name.
TEST_F(InstallTest, ClosingDuringTheDownloadKeepsTheProgram) {
    fake.network.hangingUrl = site("Coilix.txt");
    fake.network.answers[site("Coilix.txt.minisig")] = {
        true, tool.sign(kNewProgram, MinisignTool::Form::Prehashed)};
    auto closing = std::make_unique<WholeProgram>(fake.platform);
    closing->offer.setDownloadPause(0);
    startUp(*closing);
    acceptAgreement(*closing, window);
    ASSERT_TRUE(fake.ui.waitAndRun());
    closing->offer.accept().setChecked(true);
    closing->offer.acceptanceTicked();
    closing->offer.proceed();
    ASSERT_TRUE(fake.network.waitUntilAsked(site("Coilix.txt")));
    // Under way, the download has a name of its own and the program keeps its file.
    EXPECT_TRUE(program.exists(InstallWorker::kPartName));
    EXPECT_EQ(textOf(program, fake.host.own.filename().string()), kOldProgram);
    EXPECT_TRUE(closeWindow(*closing));
    closing.reset();
    EXPECT_EQ(textOf(program, fake.host.own.filename().string()), kOldProgram);
    EXPECT_FALSE(program.exists(InstallWorker::kOldName));
    EXPECT_FALSE(program.exists(InstallWorker::kPartName));
}

// Waits up to a minute for the worker's verdict.
Verdict verdictOf(const InstallWorker& installer) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (installer.verdict() == Verdict::None && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    return installer.verdict();
}

// Catches a new version that takes the program's name before its bytes are on disk, where a
// power cut after the rename would leave the name on an empty or partial file: the new file's
// fsync must come before its rename over the program (the test program records both calls).
TEST_F(InstallTest, TheNewFileIsOnDiskBeforeItTakesTheProgramsName) {
    fake.network.answers[site("Coilix.txt")] = {true, kNewProgram};
    fake.network.answers[site("Coilix.txt.minisig")] = {
        true, tool.sign(kNewProgram, MinisignTool::Form::Prehashed)};
    form.offer.shared().expectedSize = std::ssize(std::string(kNewProgram));
    const FileCallLog log;
    InstallWorker installer(fake.online, fake.online.updateKey, form.offer.shared(), "1.2.3.2", 0);
    installer.start();
    ASSERT_EQ(verdictOf(installer), Verdict::Accepted);
    const fs::path& own = fake.host.own;
    const std::vector<std::string> calls = log.calls();
    std::string listed;
    for (const std::string& call : calls) listed += "\n  " + call;
    const auto renamed = std::find(
        calls.begin(), calls.end(),
        "rename " + (own.parent_path() / InstallWorker::kPartName).string() + " " + own.string());
    ASSERT_NE(renamed, calls.end()) << "the new file never took the program's name:" << listed;
    const std::string synced =
        "fsync " + (fs::canonical(own.parent_path()) / InstallWorker::kPartName).string();
    EXPECT_TRUE(std::find(calls.begin(), renamed, synced) != renamed)
        << "the new file was not synced before its rename:" << listed;
}

// Catches an installation left half-done when the new file cannot take the program's name: the
// old program keeps its name and nothing of the download stays.
TEST_F(InstallTest, AFailedRenameKeepsTheOldProgram) {
    fake.network.answers[site("Coilix.txt")] = {true, kNewProgram};
    fake.network.answers[site("Coilix.txt.minisig")] = {
        true, tool.sign(kNewProgram, MinisignTool::Form::Prehashed)};
    form.offer.shared().expectedSize = std::ssize(std::string(kNewProgram));
    InstallWorker installer(fake.online, fake.online.updateKey, form.offer.shared(), "1.2.3.2", 0);
    std::vector<std::string> renamed;
    installer.renameFile = [&](const char* from, const char*) {
        renamed.push_back(fs::path(from).filename().string());
        errno = EXDEV;
        return -1;
    };
    installer.start();
    EXPECT_EQ(verdictOf(installer), Verdict::Rejected);
    EXPECT_EQ(renamed, std::vector<std::string>{InstallWorker::kPartName}) << "the signature held";
    EXPECT_EQ(textOf(program, fake.host.own.filename().string()), kOldProgram);
    EXPECT_FALSE(program.exists(InstallWorker::kOldName));
    EXPECT_FALSE(program.exists(InstallWorker::kPartName));
}

// Catches a start-up that deletes the running program's own file, keeps leftovers of an update,
// or leaves the program's name empty when the kept old program is started.
TEST(ProgramFolder, StartUpTidiesWithoutDeletingTheRunningProgram) {
    const std::string name = InstallWorker::kProgramName;
    const std::string old = InstallWorker::kOldName;
    const std::string part = InstallWorker::kPartName;
    const struct {
        const char* what;
        std::string running;
        std::vector<std::string> before, after;
    } cases[] = {
        {"after an update", name, {name, old, part}, {name}},
        {"started as the old program, its name empty", old, {old, part}, {name, old}},
        {"started as the old program beside its name", old, {name, old}, {name, old}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake::TempFolder folder;
        for (const std::string& file : c.before) {
            std::ofstream(folder.path() / file) << file;
        }
        tidyProgramFolder(folder.path() / c.running);
        std::vector<std::string> after;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            after.push_back(entry.path().filename().string());
        }
        std::sort(after.begin(), after.end());
        std::vector<std::string> expected = c.after;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(after, expected);
        std::ifstream running(folder.path() / c.running);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(running), {}), c.running)
            << "the running program's file is untouched";
    }
}

// Catches an offer that opens over a running game, where the 600 x 600 window would shrink the
// field under the snake: it waits, and opens once the game is paused or has ended.
TEST_F(UpdateOfferTest, TheOfferWaitsForARunningGame) {
    publish("1.2.3.2");
    // The site answers once the game runs.
    fake.network.heldUrl = site("Lastversion.txt");
    startUp(form);
    acceptAgreement(form, fake.window);
    form.settings.fullScreen = 1;
    form.windowMode.apply(WindowShape::FullScreen);
    form.keyDown('B', {});
    ASSERT_EQ(form.session.game().data().gameState, GameState::Running);
    fake.network.release();
    ASSERT_TRUE(fake.ui.waitAndRun());
    EXPECT_FALSE(offerShowing());
    EXPECT_TRUE(window.maximised);
    EXPECT_TRUE(fake::fire(form.session.tickTimer()));
    EXPECT_FALSE(offerShowing()) << "a tick of the running game";
    form.keyDown(' ', {});
    EXPECT_EQ(form.session.game().data().gameState, GameState::Paused);
    EXPECT_TRUE(offerShowing());
    form.offer.decline();
    EXPECT_TRUE(window.maximised);

    // A game that ends opens it too, once its result has been recorded.
    form.offer.shared().updateReady = 1;
    form.keyDown(' ', {});
    ASSERT_EQ(form.session.game().data().gameState, GameState::Running);
    EXPECT_FALSE(offerShowing());
    for (int i = 0; i < 500 && form.session.game().data().gameState == GameState::Running; ++i)
        fake::fire(form.session.tickTimer());
    ASSERT_NE(form.session.game().data().gameState, GameState::Running)
        << "the snake reached a wall";
    if (window.nameEdit.visible()) {
        EXPECT_FALSE(offerShowing()) << "not over the name box";
        form.nameBoxKeyDown(key::Enter);
    }
    for (int i = 0; i < 10 && !offerShowing() && form.endOfGame.recordTimer().enabled(); ++i)
        fake::fire(form.endOfGame.recordTimer());
    EXPECT_TRUE(offerShowing());
}

// A server that never answers holds neither start-up nor a game, and the program still ends at
// once: its thread's request is cancelled.
TEST_F(UpdateOfferTest, ASilentServerHoldsNothing) {
    fake.network.hangingUrl = site("Lastversion.txt");
    form.offer.setDownloadPause(60000);
    startUp(form);
    acceptAgreement(form, fake.window);
    form.keyDown('B', {});
    EXPECT_EQ(form.session.game().data().gameState, GameState::Running);
    EXPECT_TRUE(fake::fire(form.session.tickTimer()));
    EXPECT_EQ(fake.ui.runPosted(), 0);
}

// The report's date and identifier reach the settings through the window's thread, and the
// first run sends the installation report with the screen's size.
TEST_F(UpdateOfferTest, TheFirstRunSendsTheInstallationReport) {
    publish(programVersion());
    startUp(form);
    ASSERT_TRUE(fake.ui.waitAndRun());
    EXPECT_EQ(form.settings.lastReportDate, form.startUp.startTime());
    EXPECT_EQ(form.settings.installId, "2026.12.15.10.30.0.0.192.168.1.20");
    waitForTheCheckToEnd();
}

}  // namespace
}  // namespace coilix::testing
