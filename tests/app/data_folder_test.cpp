// The program on a data folder it cannot fully use: files it cannot read, files it cannot write,
// flags it does not know. Whatever the folder holds, a game ends normally, each failing file is
// named once, and no file the program could not read is written over.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/keys.h"
#include "settings/settings_file.h"
#include "tests/support/program_fixture.h"
#include "text/lines.h"

namespace coilix::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A program started on a folder prepared by the test.
class DataFolderTest : public ::testing::Test {
  protected:
    fs::path pathOf(const std::string& name) { return fake.folder.path() / name; }
    // A folder in the file's place: it exists but cannot be read as a file, whoever runs it.
    void blockWithFolder(const std::string& name) { fs::create_directories(pathOf(name) / "x"); }
    // A link to a folder that does not exist: nothing to read, and a write fails.
    void makeUnwritable(const std::string& name) {
        fs::create_symlink(fake.folder.path() / "missing" / "folder" / name, pathOf(name));
    }
    void start() {
        form.emplace(fake.platform);
        startUp(*form);
        acceptAgreement(*form, fake.window);
    }
    // A game that runs into the right wall at the next tick.
    void loseAGame() {
        form->keyDown('B', {});
        GameData& g = dataForLaying(form->session.game());
        g.cells[1] = TCell{590, 300, 1, 0, 0, 0, 0};
        g.cells[2] = TCell{580, 300, 1, 0, 0, 0, 0};
        g.cells[3] = TCell{570, 300, 1, 0, 0, 0, 0};
        fake::fire(form->session.tickTimer());
    }
    // Every message shown so far that names the file.
    int messagesNaming(const std::string& name) const {
        int count = 0;
        for (const std::string& message : fake.window.errors) {
            count += message.find(name) != std::string::npos;
        }
        return count;
    }

    fake::FakePlatform fake;
    std::optional<WholeProgram> form;
};

// Guards the one reading of the flags: a 2 in a flag byte (written by a newer or damaged
// program) is on everywhere, so a snake with "pass through walls" wraps instead of running off
// the field, and the byte goes back to the file as it came.
TEST_F(DataFolderTest, AFlagByteOfTwoIsOnAndKeptAsStored) {
    TSettings stored = defaultSettings();
    stored.passWalls = stored.passSelf = stored.noGrowth = stored.soundOn = 2;
    fake.files.write(kSettingsFile, encodeSettings(stored));
    start();
    form->keyDown('B', {});
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(fake::fire(form->session.tickTimer())) << "the game still runs at tick " << i;
        const TCell& head = form->session.game().data().head();
        ASSERT_TRUE(head.x >= 0 && head.x <= 590 && head.y >= 0 && head.y <= 590)
            << "head at " << head.x << ", " << head.y;
    }
    EXPECT_EQ(form->session.game().data().gameState, GameState::Running);

    EXPECT_TRUE(closeWindow(*form));
    const auto bytes = bytesOf(pathOf(kSettingsFile));
    ASSERT_EQ(bytes.size(), 200u);
    EXPECT_EQ(bytes[3], 2) << "passWalls";
    EXPECT_EQ(bytes[4], 2) << "passSelf";
    EXPECT_EQ(bytes[5], 2) << "noGrowth";
    EXPECT_EQ(bytes[10], 2) << "soundOn";
}

// Guards the start on unreadable files: each is named once in one message, its defaults apply,
// the main menu shows, and closing writes the other files but never over the unreadable ones.
TEST_F(DataFolderTest, UnreadableFilesAtStartAreNamedOnceAndNeverWrittenOver) {
    TStatistics two = freshStatistics();
    two.gamesPlayed = 2;
    saveStatistics(fake.files, two);
    blockWithFolder(kSettingsFile);
    ASSERT_EQ(::mkfifo(pathOf("pipe").c_str(), 0600), 0);  // stands for a device
    fs::create_symlink(pathOf("pipe"), pathOf(kAchievementsFile));
    start();

    ASSERT_EQ(fake.window.errors.size(), 1u) << "one message for both files";
    EXPECT_EQ(messagesNaming(kSettingsFile), 1);
    EXPECT_EQ(messagesNaming(kAchievementsFile), 1);
    EXPECT_EQ(form->settings, defaultSettings());
    EXPECT_EQ(form->achievements.at(Achievement::DayInGame).goal, 86400)
        << "the goals are set all the same";
    EXPECT_EQ(form->statistics.gamesPlayed, 2) << "the readable file still loads";
    EXPECT_EQ(form->navigator.state().screen, Screen::MainMenu);

    loseAGame();
    form->keyDown(key::Enter, {});
    form->nameBoxKeyDown(key::Enter);
    fake::fire(form->endOfGame.recordTimer());
    EXPECT_TRUE(closeWindow(*form));
    EXPECT_TRUE(fs::is_directory(pathOf(kSettingsFile)));
    EXPECT_TRUE(fs::is_symlink(pathOf(kAchievementsFile)));
    EXPECT_TRUE(fs::is_fifo(pathOf("pipe")));
    EXPECT_EQ(decodeStatistics(bytesOf(pathOf(kStatisticsFile))).gamesPlayed, 3);
    EXPECT_EQ(fake.window.errors.size(), 1u) << "nothing more to report";
}

// Guards the end of a game over a Game.bin that cannot be deleted and a Highscores.bin that
// cannot be read: GAME OVER, the name box, the statistics and the MENU tab all work, the message
// names the file once, and the unreadable table is left as it was.
TEST_F(DataFolderTest, AGameEndsNormallyOverUndeletableAndUnreadableFiles) {
    blockWithFolder("Game.bin");
    blockWithFolder(kHighscoresFile);
    start();
    loseAGame();
    EXPECT_EQ(form->session.game().data().gameState, GameState::NoGame);
    EXPECT_TRUE(fake.canvas.findText("GAME OVER"));
    EXPECT_TRUE(fake.window.nameEdit.shown) << "ranked as against a table without games";
    EXPECT_EQ(messagesNaming(kHighscoresFile), 1);
    EXPECT_EQ(messagesNaming("Game.bin"), 0) << "a saved game that stays is no failure to report";

    form->keyDown(key::Enter, {});
    form->nameBoxKeyDown(key::Enter);
    EXPECT_EQ(form->statistics.gamesPlayed, 1);
    EXPECT_TRUE(fake::fire(form->endOfGame.recordTimer()));
    EXPECT_FALSE(form->endOfGame.recordTimer().enabled());
    EXPECT_EQ(form->navigator.state().screen, Screen::Highscores);
    EXPECT_TRUE(fake.canvas.findText("You have not any highscores yet"));
    EXPECT_EQ(messagesNaming(kHighscoresFile), 1) << "named once, however often it is tried";
    EXPECT_TRUE(fs::is_directory(pathOf(kHighscoresFile) / "x"));

    form->press(580, 10);
    EXPECT_EQ(form->navigator.state().screen, Screen::MainMenu) << "the MENU tab leads back";
    form->keyDown('B', {});
    EXPECT_EQ(form->session.game().data().gameState, GameState::Running)
        << "and B starts the next game";
}

// Guards the highscore timer over a table that cannot be written: it stops before writing, so the
// failure is shown once instead of every second, and the highscores screen still follows.
TEST_F(DataFolderTest, AFailedHighscoresWriteStopsTheTimerAndIsShownOnce) {
    makeUnwritable(kHighscoresFile);
    start();
    loseAGame();
    form->keyDown(key::Enter, {});
    form->nameBoxKeyDown(key::Enter);
    EXPECT_TRUE(fake::fire(form->endOfGame.recordTimer()));
    EXPECT_FALSE(form->endOfGame.recordTimer().enabled());
    EXPECT_FALSE(fake::fire(form->endOfGame.recordTimer()));
    EXPECT_EQ(messagesNaming(kHighscoresFile), 1);
    EXPECT_EQ(form->navigator.state().screen, Screen::Highscores);
    EXPECT_EQ(fake.canvas.texts().back(), "MENU");
}

// Guards the saves of the shutdown: each file on its own, the failures reported together, the
// window kept open with the running-time clock going; the same failure again lets it close.
TEST_F(DataFolderTest, AFailedSaveKeepsTheWindowOpenOnceAndSavesTheOthers) {
    makeUnwritable(kSettingsFile);
    start();
    form->statistics.gamesPlayed = 4;
    EXPECT_FALSE(closeWindow(*form));
    ASSERT_EQ(fake.window.errors.size(), 1u);
    EXPECT_EQ(messagesNaming(kSettingsFile), 1);
    EXPECT_EQ(decodeStatistics(bytesOf(pathOf(kStatisticsFile))).gamesPlayed, 4);
    EXPECT_EQ(bytesOf(pathOf(kAchievementsFile)).size(), 22u * 112u);
    fake.clock.steady += 3000;

    EXPECT_TRUE(closeWindow(*form)) << "a folder that never takes the file";
    EXPECT_EQ(fake.window.errors.size(), 2u);
    EXPECT_EQ(decodeStatistics(bytesOf(pathOf(kStatisticsFile))).timeInGame, 3)
        << "the running time goes on while the program does";
}

// Guards a running game behind the message of a close that cannot save: it is paused before the
// message shows, with the pause screen as Space leaves it, so that nothing moves while the player
// makes room; the next close saves it and the game continues where it stood.
TEST_F(DataFolderTest, ACloseThatCannotSavePausesARunningGameFirst) {
    makeUnwritable(kStatisticsFile);
    start();
    form->keyDown('B', {});
    fake::fire(form->session.tickTimer());
    const TCell head = form->session.game().data().head();
    fake.canvas.clear();
    struct Seen {
        GameState state;
        bool tickRunning;
        bool secondsRunning;
        bool pauseTitle, saveTab;
    };
    std::vector<Seen> seen;
    fake.window.errorShown = [&] {
        const std::string& title = form->texts.text(Language::English, line::PauseTitle);
        seen.push_back({form->session.game().data().gameState, form->session.tickTimer().running(),
                        form->session.secondsTimer().enabled(),
                        fake.canvas.findText(title).has_value(),
                        fake.canvas.findText("SAVE GAME").has_value()});
    };
    EXPECT_FALSE(closeWindow(*form));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].state, GameState::Paused);
    EXPECT_FALSE(seen[0].tickRunning) << "the snake stands still";
    EXPECT_FALSE(seen[0].secondsRunning) << "the game's clock stands still";
    EXPECT_TRUE(seen[0].pauseTitle);
    EXPECT_TRUE(seen[0].saveTab);
    EXPECT_FALSE(fake::fire(form->session.tickTimer()));

    fs::remove(pathOf(kStatisticsFile));  // the player makes room
    EXPECT_TRUE(closeWindow(*form));
    start();
    form->keyDown('P', {});
    EXPECT_EQ(form->session.game().data().gameState, GameState::Running);
    EXPECT_EQ(form->session.game().data().head(), head);
}

// Guards the exit confirmation's YES on the same failure: the program stays, then ends.
TEST_F(DataFolderTest, ExitWithAFailedSaveEndsOnTheSecondYes) {
    makeUnwritable(kStatisticsFile);
    start();
    form->press(300, 530);  // EXIT
    form->press(175, 330);  // YES
    EXPECT_FALSE(fake.window.terminated);
    EXPECT_EQ(messagesNaming(kStatisticsFile), 1);
    form->press(175, 330);
    EXPECT_TRUE(fake.window.terminated);
}

class ExitTest : public ProgramTest {};

// Guards the exit confirmation's YES through the whole program: nothing is written before it;
// then the settings are, in the language chosen, and the program ends.
TEST_F(ExitTest, YesSavesAndEnds) {
    form.settings.language = Language::Russian;
    form.press(300, 530);
    form.press(400, 330);
    EXPECT_FALSE(fake.window.terminated);
    EXPECT_FALSE(fake.files.exists("Settings.bin"));

    form.press(300, 530);
    form.press(175, 330);
    EXPECT_TRUE(fake.window.terminated);
    const auto bytes = fake.files.read("Settings.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[20], static_cast<std::uint8_t>(Language::Russian));
}

// Guards the end of the session (a signal, with nobody to answer): a failing file is returned
// to be reported, no message box waits, and the files after it are still written. A session
// manager's request saves the same way and the running-time clock goes on.
TEST_F(DataFolderTest, TheSessionsEndSavesWithoutAskingAndTheSessionManagersRequestGoesOn) {
    makeUnwritable(kSettingsFile);
    start();
    form->statistics.gamesPlayed = 4;
    const std::string failures = form->saveForSessionEnd();
    EXPECT_NE(failures.find(kSettingsFile), std::string::npos) << failures;
    EXPECT_TRUE(fake.window.errors.empty());
    EXPECT_EQ(decodeStatistics(bytesOf(pathOf(kStatisticsFile))).gamesPlayed, 4);
    EXPECT_EQ(bytesOf(pathOf(kAchievementsFile)).size(), 22u * 112u);

    fake::FakePlatform again;
    WholeProgram program(again.platform);
    startUp(program);
    acceptAgreement(program, again.window);
    again.clock.steady += 2000;
    EXPECT_EQ(program.saveForSessionManager(), "");
    EXPECT_EQ(decodeStatistics(*again.files.read(kStatisticsFile)).timeInGame, 2);
    again.clock.steady += 3000;
    EXPECT_EQ(program.saveForSessionManager(), "");
    EXPECT_EQ(decodeStatistics(*again.files.read(kStatisticsFile)).timeInGame, 5)
        << "the running time goes on after the session manager's save";
}

}  // namespace
}  // namespace coilix::testing
