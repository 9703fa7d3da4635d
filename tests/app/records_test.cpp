// The highscore table, the statistics and the achievements: rules, files and screens.

#include <limits>

#include "platform/keys.h"
#include "records/ole_date.h"
#include "tests/support/program_fixture.h"
#include "text/cp1251.h"

namespace coilix::testing {
namespace {

THighscore entry(const char* name, int score, int speed) {
    return THighscore{name, score, speed, 46358};
}

// Guards the ranking rule at every tie: higher score first, then the game at the entry's speed or
// faster above the entry.
TEST(Highscores, GamesRankByScoreThenSpeed) {
    Highscores table;
    table.highscoreTable = {entry("a", 100, 50), entry("b", 90, 50), entry("c", 80, 50),
                            entry("d", 70, 50),  entry("e", 60, 50), entry("f", 50, 50),
                            entry("g", 40, 50),  entry("h", 30, 50), entry("i", 20, 50),
                            entry("j", 10, 50)};
    struct Case {
        int score, speed, position;
    } cases[] = {
        {80, 60, 3},  {80, 50, 3},  {80, 40, 4},  {101, 0, 1},
        {10, 50, 10}, {10, 49, 11}, {5, 100, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.positionFor(c.score, c.speed), c.position) << c.score << "/" << c.speed;
    }

    Highscores cleared;
    cleared.highscoreTable.fill(placeholderEntry());
    EXPECT_EQ(cleared.positionFor(0, 50), 1) << "a zero game at speed 50 beats a placeholder";
    EXPECT_EQ(cleared.positionFor(0, 49), 11) << "at speed 49 it does not";
}

// Guards Highscores.bin byte by byte against a hand-made record, and damaged files.
TEST(Highscores, FileRecordsReadAndWriteByteExact) {
    fake::TempFolder folder;
    Files files(folder.path());
    std::vector<std::uint8_t> record(32, 0xEE);
    record[0] = 3, record[1] = 'A', record[2] = 'n', record[3] = 'n';
    record[16] = 0xD2, record[17] = 0x04, record[18] = 0, record[19] = 0;  // 1234
    record[20] = 50, record[21] = 0, record[22] = 0, record[23] = 0;
    const std::uint8_t date[] = {0x00, 0x00, 0x00, 0x00, 0xC0, 0xA2, 0xE6, 0x40};  // 46358.0
    std::copy(std::begin(date), std::end(date), record.begin() + 24);
    const THighscore decoded = decodeHighscore(record);
    EXPECT_EQ(decoded, (THighscore{"Ann", 1234, 50, 46358.0}));
    EXPECT_EQ(oleDateOf(CivilDate{2026, 12, 2}), 46358.0);
    EXPECT_EQ(civilDateOf(2.0), (CivilDate{1900, 1, 1}));
    EXPECT_FALSE(civilDateOf(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(civilDateOf(1e300));

    auto written = encodeHighscore(decoded);
    std::fill(written.begin() + 4, written.begin() + 16, 0xEE);  // bytes past the name are free
    EXPECT_EQ(written, record);

    auto damaged = record;
    damaged[0] = 200;
    EXPECT_EQ(decodeHighscore(damaged).name.size(), 15u) << "an overlong length reads as 15";

    std::vector<std::uint8_t> file = record;
    file.insert(file.end(), record.begin(), record.begin() + 20);  // and a partial record
    files.write(kHighscoresFile, file);
    Highscores table;
    table.highscoreTable[1] = entry("kept", 7, 7);
    EXPECT_EQ(table.readFile(files), 1);
    EXPECT_EQ(table.highscoreTable[0].name, "Ann");
    EXPECT_EQ(table.highscoreTable[1].name, "kept") << "entries beyond the file keep their value";
}

// Guards insertion: the game goes in at its rank, the rest move down, the last drops out.
TEST(Highscores, RecordingInsertsAtTheRank) {
    fake::TempFolder folder;
    Files files(folder.path());
    Highscores table;
    table.record(files, entry("first", 5, 50));
    EXPECT_EQ(table.highscoreTable[0].name, "first");
    EXPECT_EQ(table.highscoreTable[9], placeholderEntry());
    for (int score = 10; score <= 100; score += 10) table.record(files, entry("x", score, 50));
    table.record(files, entry("tie", 80, 50));
    EXPECT_EQ(table.highscoreTable[2].name, "tie") << "above the older entry of the same score";
    EXPECT_EQ(table.highscoreTable[3].score, 80);
    EXPECT_EQ(table.highscoreTable[9].score, 20);
    Highscores reread;
    reread.readFile(files);
    EXPECT_EQ(reread.highscoreTable, table.highscoreTable);
    const auto written = files.read(kHighscoresFile);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->size(), 320u);
}

TEST(Statistics, TimeFormat) {
    const std::pair<int, const char*> cases[] = {
        {0, "0:00:00"}, {75, "0:01:15"}, {3600, "1:00:00"}, {9999999, "2777:46:39"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(formatTime(seconds), text);
}

// Guards the record's layout, the load rules (fresh minima, last whole record) and saturation.
TEST(Statistics, RecordLoadsSavesAndSaturates) {
    fake::TempFolder folder;
    Files files(folder.path());
    const TStatistics fresh = loadStatistics(files);
    EXPECT_EQ(fresh.scoreMin, 9999999);
    EXPECT_EQ(fresh.distanceMin, 9999999);
    EXPECT_EQ(fresh.gamesPlayed, 0);

    TStatistics s = fresh;
    recordGame(s, 25, 7, 42, 130);
    EXPECT_EQ((std::tuple{s.scoreMin, s.scoreMax, s.scoreTotal}), (std::tuple{25, 25, 25}));
    EXPECT_EQ((std::tuple{s.timeMin, s.timeMax, s.distanceMin, s.lengthMax}),
              (std::tuple{42, 42, 130, 7}));
    saveStatistics(files, s);
    const auto bytes = files.read(kStatisticsFile);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 56u);
    EXPECT_EQ((*bytes)[0], 1);   // gamesPlayed
    EXPECT_EQ((*bytes)[8], 25);  // scoreMin
    EXPECT_EQ((*bytes)[20], 7);  // lengthMin
    EXPECT_EQ((*bytes)[36], 42);
    EXPECT_EQ((*bytes)[48], 130);

    auto twoAndAHalf = encodeStatistics(fresh);
    const auto second = encodeStatistics(s);
    twoAndAHalf.insert(twoAndAHalf.end(), second.begin(), second.end());
    twoAndAHalf.insert(twoAndAHalf.end(), 30, 0xFF);
    files.write(kStatisticsFile, twoAndAHalf);
    EXPECT_EQ(loadStatistics(files), s) << "the last whole record counts";

    s.scoreTotal = std::numeric_limits<std::int32_t>::max() - 5;
    s.timeInGame = std::numeric_limits<std::int32_t>::max();
    recordGame(s, 100, 3, 1, 1);
    countSeconds(s, 1);
    EXPECT_EQ(s.scoreTotal, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.timeInGame, std::numeric_limits<std::int32_t>::max());
}

// Guards the achievement rules: earn once, thresholds keeping the best value, the count in ring 1.
TEST(Achievements, EndOfGameRules) {
    Achievements a;
    a.setGoals();
    a.evaluateEndOfGame(0, 3, 0);
    EXPECT_EQ(a.unlockedCount(), 3) << "first game, zero score, under a second";
    EXPECT_EQ(progressPercent(a.at(Achievement::KingOfTheSnakes).progress,
                              a.at(Achievement::KingOfTheSnakes).goal),
              14);

    a.evaluateEndOfGame(60, 12, 30);
    EXPECT_EQ(a.at(Achievement::Novice).progress, 10);
    EXPECT_EQ(a.at(Achievement::Amateur).progress, 50);
    EXPECT_EQ(progressPercent(a.at(Achievement::Professional).progress,
                              a.at(Achievement::Professional).goal),
              60);
    EXPECT_EQ(progressPercent(a.at(Achievement::Master).progress, a.at(Achievement::Master).goal),
              20);
    EXPECT_EQ(a.at(Achievement::GrassSnake).progress, 10);
    EXPECT_EQ(a.at(Achievement::Viper).progress, 12);
    const int count = a.unlockedCount();
    EXPECT_EQ(count, 6);

    a.evaluateEndOfGame(20, 4, 5);
    a.evaluateEndOfGame(60, 12, 30);
    EXPECT_EQ(a.at(Achievement::Professional).progress, 60)
        << "a lower score never lowers progress";
    EXPECT_EQ(a.unlockedCount(), count) << "nothing is earned twice";

    a.evaluateTime(150);
    EXPECT_EQ(progressPercent(a.at(Achievement::FiveMinutesInGame).progress,
                              a.at(Achievement::FiveMinutesInGame).goal),
              50);
    EXPECT_EQ(
        progressPercent(a.at(Achievement::HourInGame).progress, a.at(Achievement::HourInGame).goal),
        4);
}

// Catches a goal that has to be passed instead of reached: a score, a length and a game time
// exactly at their goals earn their achievements, one less does not.
TEST(Achievements, AValueExactlyAtItsGoalEarnsIt) {
    Achievements reached;
    reached.setGoals();
    reached.evaluateEndOfGame(10, 10, 900);
    EXPECT_EQ(reached.unlockedCount(), 4) << "first game, score 10, length 10, 15 minutes";
    EXPECT_EQ(reached.at(Achievement::Novice).progress, 10);

    Achievements missed;
    missed.setGoals();
    missed.evaluateEndOfGame(9, 9, 899);
    EXPECT_EQ(missed.unlockedCount(), 1) << "only the first game";
    EXPECT_EQ(missed.at(Achievement::Novice).progress, 9);
}

TEST(Achievements, PercentRoundsHalvesToEven) {
    // 545 of 1000 and 981 of 1800 are exact halves that a double quotient puts a hair above.
    const std::tuple<int, int, int> cases[] = {{25, 1000, 2},   {15, 1000, 2},   {5, 1000, 0},
                                               {35, 1000, 4},   {3, 21, 14},     {1, 1, 100},
                                               {545, 1000, 54}, {981, 1800, 54}, {555, 1000, 56}};
    for (const auto& [progress, goal, percent] : cases) {
        EXPECT_EQ(progressPercent(progress, goal), percent) << progress << "/" << goal;
    }
}

// Guards Achievements.bin: 22 records of 112 bytes, progress kept, goals always from the program,
// a partial record ignored, damaged counts that cannot overflow.
TEST(Achievements, FileKeepsProgressAndGoalsComeFromTheProgram) {
    fake::TempFolder folder;
    Files files(folder.path());
    Achievements a;
    a.setGoals();
    a.evaluateEndOfGame(60, 3, 5);
    a.save(files);
    auto bytes = *files.read(kAchievementsFile);
    ASSERT_EQ(bytes.size(), 22u * 112u);
    EXPECT_EQ(bytes[112 * 6 + 104], 50) << "achievement 7's progress at offset 104";
    bytes[112 * 6 + 108] = 99;  // an old goal
    bytes.resize(112 * 7 + 50);
    files.write(kAchievementsFile, bytes);

    Achievements loaded;
    loaded.load(files);
    EXPECT_EQ(loaded.at(Achievement::Amateur).progress, 50);
    EXPECT_EQ(loaded.at(Achievement::Amateur).goal, 50);
    EXPECT_EQ(loaded.at(Achievement::Professional).progress, 0)
        << "the partial eighth record is ignored";
    EXPECT_EQ(loaded.at(Achievement::DayInGame).goal, 86400);

    loaded.at(Achievement::KingOfTheSnakes).progress = std::numeric_limits<std::int32_t>::max();
    loaded.evaluateEndOfGame(0, 3, 0);
    EXPECT_EQ(loaded.unlockedCount(), std::numeric_limits<std::int32_t>::max());
}

TEST(Cp1251, ConvertsRussianAndMarksTheRest) {
    EXPECT_EQ(toCp1251("Ann"), "Ann");
    EXPECT_EQ(toCp1251("Ёж"), "\xA8\xE6");
    EXPECT_EQ(toCp1251("a→b😀"), "a?b?");
    EXPECT_EQ(fromCp1251("\xA8\xE6"), "Ёж");
    EXPECT_EQ(fromCp1251("\x98"), "?");
    EXPECT_EQ(fromCp1251(toCp1251("Король змей")), "Король змей");
}

class RecordsTest : public ProgramTest {
  protected:
    // A game that ends at the next tick with the given score and clock.
    void loseWith(int score, int seconds = 5) {
        startWith({{590, 300, 1, 0}, {580, 300, 1, 0}, {570, 300, 1, 0}}, 100, 100);
        game().score() = score;
        dataForLaying(form.session.game()).seconds = seconds;
        fake.canvas.clear();
        tick();
    }
    void click(int x, int y) { form.press(x, y); }
};

// Guards the whole road of a qualifying game: result screen, name box, Enter, the timer.
TEST_F(RecordsTest, AQualifyingGameAsksForANameAndRecordsIt) {
    fake.files.write("Game.bin", {1, 2, 3});
    loseWith(42);
    EXPECT_EQ(game().gameState, GameState::NoGame);
    EXPECT_FALSE(fake.files.exists("Game.bin"));
    EXPECT_TRUE(fake.canvas.findText("GAME OVER"));
    const auto score = fake.canvas.findText("YOUR SCORE:42");
    ASSERT_TRUE(score);
    EXPECT_TRUE(score->brushClear) << "the result stands over the field";
    EXPECT_EQ(score->y, 250);
    EXPECT_TRUE(fake.canvas.findText("Enter your name (maximum 15 symbols)"));
    const fake::FakeLineEdit& nameBox = fake.window.nameEdit;
    EXPECT_TRUE(nameBox.shown);
    EXPECT_EQ(
        (std::tuple{nameBox.left, nameBox.top, nameBox.width, nameBox.height, nameBox.fontSize}),
        (std::tuple{10, 420, 580, 40, 20}));
    EXPECT_EQ(nameBox.content, "Player");
    EXPECT_EQ(fake.window.cursor, Cursor::Custom1);

    press('B');
    click(580, 10);
    EXPECT_EQ(game().gameState, GameState::NoGame) << "keys do nothing while the name box waits";
    EXPECT_NE(form.navigator.state().screen, Screen::MainMenu) << "nor does the MENU tab";
    EXPECT_TRUE(fake::fire(form.endOfGame.recordTimer()));
    EXPECT_FALSE(fake.files.exists(kHighscoresFile)) << "the timer waits for the name";

    fake.window.nameEdit.content = "Zoë Ёжик";
    typeInNameBox(key::Enter);
    EXPECT_FALSE(nameBox.shown);
    EXPECT_EQ(form.statistics.gamesPlayed, 1);
    EXPECT_EQ(form.statistics.scoreMax, 42);
    EXPECT_EQ(form.statistics.lengthMax, 3);

    fake.canvas.clear();
    EXPECT_TRUE(fake::fire(form.endOfGame.recordTimer()));
    EXPECT_FALSE(form.endOfGame.recordTimer().enabled());
    EXPECT_EQ(form.navigator.state().screen, Screen::Highscores);
    Highscores stored;
    stored.readFile(fake.files);
    EXPECT_EQ(stored.highscoreTable[0], (THighscore{"Zo? \xA8\xE6\xE8\xEA", 42, 50, 46371.0}));
    EXPECT_EQ(stored.highscoreTable[1], placeholderEntry());
    const auto row = fake.canvas.findText("Zo? Ёжик");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->y, 90);
    EXPECT_TRUE(fake.canvas.findText("15.12.2026")) << "today, from the fixed clock";
    EXPECT_TRUE(fake.canvas.findText("01.01.1900"));
    EXPECT_TRUE(menuTabOnTop());
}

// Catches the record timer taking what a game started in the second before it comes holds: the
// table gets the finished game's score and speed; its highscores show over the new game, which the
// arrows still steer and whose table Delete leaves alone.
TEST_F(RecordsTest, AGameStartedBeforeTheRecordTimerLendsItNothing) {
    loseWith(42);
    fake.window.nameEdit.content = "Ann";
    typeInNameBox(key::Enter);
    form.settings.speedDelay -= 100;  // faster, as the settings screen makes it
    press('B');
    ASSERT_EQ(game().gameState, GameState::Running);
    game().score() = 7;
    EXPECT_TRUE(fake::fire(form.endOfGame.recordTimer()));
    EXPECT_EQ(form.navigator.state().screen, Screen::Highscores);
    Highscores stored;
    stored.readFile(fake.files);
    EXPECT_EQ(stored.highscoreTable[0], (THighscore{"Ann", 42, 50, 46371.0}));

    press(key::Delete);
    Highscores kept;
    kept.readFile(fake.files);
    EXPECT_EQ(kept.highscoreTable[0].name, "Ann") << "Delete waits for the game's end";
    press(game().head().dx != 0 ? key::Up : key::Left);
    EXPECT_TRUE(game().turnTaken) << "the arrows steer the game under the highscores";
}

TEST_F(RecordsTest, TheNameBoxBeepsFromFifteenCharactersOn) {
    loseWith(3);
    fake.window.nameEdit.content = "ПятнадцатьБукв!";  // 15 characters, 29 bytes
    typeInNameBox('A');
    EXPECT_EQ(fake.sound.beeps, 1);
    fake.window.nameEdit.content = "Четырнадцать 1";
    typeInNameBox(key::Backspace);
    EXPECT_EQ(fake.sound.beeps, 1);
    fake.window.nameEdit.content = "A name of twenty chars";
    typeInNameBox(key::Enter);
    EXPECT_EQ(fake.sound.beeps, 2);
    fake::fire(form.endOfGame.recordTimer());
    Highscores stored;
    stored.readFile(fake.files);
    EXPECT_EQ(stored.highscoreTable[0].name, "A name of twent");
}

// Catches a name box that takes more than the table keeps, or letters its code page turns into
// "?" ("Müller" kept as "M?ller"): the box is given the table's 15 characters and a rule that
// takes exactly what Windows-1251 holds.
TEST_F(RecordsTest, TheNameBoxTakesWhatTheTableKeeps) {
    const fake::FakeLineEdit& box = fake.window.nameEdit;
    EXPECT_EQ(box.limit, 15u);
    ASSERT_TRUE(box.accepts);
    const struct {
        char32_t character;
        bool accepted;
    } cases[] = {
        {U'B', true},       {U' ', true},       {U'?', true},       {U'Ж', true},
        {U'ё', true},       {U'\u20AC', true},  {U'\u2116', true},  {U'ü', false},
        {U'ß', false},      {U'\u00E9', false}, {U'\u4E2D', false}, {U'\U0001F600', false},
        {U'\u0098', false}, {0xD800, false},    {0x110000, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.accepts(c.character), c.accepted)
            << "U+" << std::hex << static_cast<unsigned>(c.character);
    }
}

struct QualifyCase {
    const char* name;
    int score, speedDelay;  // speed Round((1000 - speedDelay) / 10)
    bool qualifies;
};

void PrintTo(const QualifyCase& c, std::ostream* out) {
    *out << c.name;
}

// Entry 10 is 100 points at speed 60; entry 9 is 200 at 70.
const QualifyCase kQualifyCases[] = {
    {"HigherScoreAtAnySpeed", 101, 900, true}, {"EqualScoreEqualSpeed", 100, 400, true},
    {"EqualScoreFaster", 100, 390, true},      {"EqualScoreSlower", 100, 410, false},
    {"LowerScoreAtTopSpeed", 99, 0, false},
};

class QualifyTest : public RecordsTest, public ::testing::WithParamInterface<QualifyCase> {};

// Catches a game measured against any entry but the tenth, or a tie on the score decided the
// wrong way by the speed: only a game that ranks above entry 10 gets the name box, and it is
// recorded in tenth place.
TEST_P(QualifyTest, AGameQualifiesByRankingAboveTheTenthEntry) {
    const QualifyCase& c = GetParam();
    const THighscore table[] = {entry("a", 1000, 95), entry("b", 900, 85), entry("c", 800, 75),
                                entry("d", 700, 65),  entry("e", 600, 55), entry("f", 500, 45),
                                entry("g", 400, 35),  entry("h", 300, 80), entry("i", 200, 70),
                                entry("j", 100, 60)};
    std::vector<std::uint8_t> file;
    for (const THighscore& e : table) {
        const auto record = encodeHighscore(e);
        file.insert(file.end(), record.begin(), record.end());
    }
    fake.files.write(kHighscoresFile, file);
    form.settings.speedDelay = c.speedDelay;
    loseWith(c.score);
    ASSERT_EQ(game().gameState, GameState::NoGame);
    EXPECT_EQ(fake.window.nameEdit.shown, c.qualifies);
    if (!c.qualifies) return;

    fake.window.nameEdit.content = "new";
    typeInNameBox(key::Enter);
    fake::fire(form.endOfGame.recordTimer());
    Highscores stored;
    ASSERT_EQ(stored.readFile(fake.files), 10);
    EXPECT_EQ(stored.highscoreTable[8], table[8]);
    EXPECT_EQ(stored.highscoreTable[9].name, "new");
    EXPECT_EQ(stored.highscoreTable[9].score, c.score);
}

INSTANTIATE_TEST_SUITE_P(AgainstAFullTable, QualifyTest, ::testing::ValuesIn(kQualifyCases),
                         [](const ::testing::TestParamInfo<QualifyCase>& info) {
                             return std::string(info.param.name);
                         });

// Guards the other road: a game that misses the table shows the MENU tab and counts nowhere.
TEST_F(RecordsTest, AGameThatMissesTheTableLeavesTheStatistics) {
    Highscores full;
    for (int i = 0; i < 10; ++i) full.record(fake.files, entry("x", 100, 50));
    const TStatistics before = form.statistics;
    loseWith(99);
    EXPECT_FALSE(fake.window.nameEdit.shown);
    EXPECT_TRUE(menuTabOnTop());
    EXPECT_EQ(form.statistics, before);
    EXPECT_FALSE(form.endOfGame.recordTimer().enabled());
    click(580, 10);
    EXPECT_EQ(form.navigator.state().screen, Screen::MainMenu);
}

TEST_F(RecordsTest, SuperWinsShowsYouWinButFeedsTheRealScore) {
    form.settings.superWins = 1;
    loseWith(60);
    EXPECT_TRUE(fake.canvas.findText("YOU WIN"));
    EXPECT_TRUE(fake.canvas.findText("YOUR SCORE:9999999"));
    EXPECT_EQ(form.achievements.at(Achievement::Professional).progress, 60);
}

// Guards Del: it clears the table only while the highscores screen is showing.
TEST_F(RecordsTest, DelClearsTheTableOnlyOnTheHighscoresScreen) {
    click(300, 300);  // RESULTS
    click(300, 300);  // HIGHSCORES, no file yet
    EXPECT_TRUE(fake.canvas.findText("You have not any highscores yet"));
    click(580, 10);
    press(key::Delete);
    EXPECT_FALSE(fake.files.exists(kHighscoresFile));

    click(580, 10);  // the key left the main menu's boxes inactive; its corner still works
    click(300, 300);
    click(300, 300);
    fake.canvas.clear();
    press(key::Delete);
    const auto cleared = fake.files.read(kHighscoresFile);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->size(), 320u);
    const auto last = fake.canvas.findText("10:");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->y, 450);
    EXPECT_TRUE(fake.canvas.findText("Press \"Del\", to delete highscores"));
    EXPECT_TRUE(menuTabOnTop());
}

// Guards that any other key ends the highscores screen's Del: a key without a command, then Del,
// leaves the table alone.
TEST_F(RecordsTest, AnyKeyBeforeDelKeepsTheTable) {
    click(300, 300);  // RESULTS
    click(300, 300);  // HIGHSCORES
    Highscores one;
    one.record(fake.files, entry("kept", 7, 50));
    for (int other : {int{'1'}, 0x74 /* F5 */, 0xDB /* the key of Х */, 0x10000}) {
        click(580, 10);
        click(300, 300);
        click(300, 300);
        press(other);
        press(key::Delete);
        Highscores stored;
        stored.readFile(fake.files);
        EXPECT_EQ(stored.highscoreTable[0].name, "kept") << std::hex << other;
    }
}

// Guards the statistics screen's clock: repainted each second while it shows, and only then.
TEST_F(RecordsTest, StatisticsScreenClockTicks) {
    EXPECT_FALSE(form.runningClock.timeLineTimer().enabled())
        << "nothing wakes the program at the menu";
    click(300, 300);
    click(300, 150);  // STATISTICS
    ASSERT_EQ(form.navigator.state().screen, Screen::Statistics);
    EXPECT_TRUE(form.runningClock.timeLineTimer().enabled());
    EXPECT_TRUE(fake.canvas.findText("Games played: 0"));
    EXPECT_TRUE(fake.canvas.findText("Min: 2777:46:39"));
    EXPECT_TRUE(fake.canvas.findText("Average: 0:00:00"));
    fake.canvas.clear();
    fake.clock.steady += 1000;
    fake::fire(form.runningClock.timeLineTimer());
    const auto line = fake.canvas.findText("Time in game: 0:00:01");
    ASSERT_TRUE(line);
    EXPECT_EQ((std::pair{line->x, line->y}), (std::pair{2, 50}));
    click(580, 10);
    fake.canvas.clear();
    fake.clock.steady += 1000;
    fake::fire(form.runningClock.timeLineTimer());
    EXPECT_TRUE(fake.canvas.ops.empty());
    EXPECT_EQ(form.statistics.timeInGame, 2);
    EXPECT_FALSE(form.runningClock.timeLineTimer().enabled()) << "the clock stops with its screen";
}

// Guards the running time without a timer: whole seconds from the steady clock, counted when
// the statistics, the achievements or the file need them, the part of a second carried over.
TEST_F(RecordsTest, RunningTimeCountsWholeSecondsWhenNeeded) {
    fake.clock.steady += 299'700;
    click(300, 300);
    click(300, 400);  // ACHIEVEMENTS
    EXPECT_EQ(form.statistics.timeInGame, 299);
    EXPECT_EQ(form.achievements.unlockedCount(), 0) << "00:05 needs 300 seconds";
    fake.clock.steady += 300;
    click(580, 10);
    click(300, 300);
    click(300, 400);
    EXPECT_EQ(form.statistics.timeInGame, 300) << "the 0.7 s left over counted too";
    EXPECT_EQ(form.achievements.unlockedCount(), 1);
    fake.clock.steady += 2'500;
    closeWindow(form);
    EXPECT_EQ(loadStatistics(fake.files).timeInGame, 302);
}

// Guards the achievements screen: rings from the progress, time achievements earned only when
// the screen is painted, ring 4 hidden until the cheat menu, texts in the current language.
TEST_F(RecordsTest, AchievementsScreenPaintsTheRings) {
    form.statistics.timeInGame = 300;
    EXPECT_EQ(form.achievements.unlockedCount(), 0);
    click(300, 300);
    click(300, 400);  // ACHIEVEMENTS
    EXPECT_EQ(form.achievements.unlockedCount(), 1) << "00:05 is earned by painting the screen";
    EXPECT_TRUE(fake.canvas.findText("Hidden"));
    EXPECT_TRUE(fake.canvas.findText("(First unlock)"));
    EXPECT_TRUE(fake.canvas.findText("(Finish the game with score more than 100)"));
    EXPECT_TRUE(fake.canvas.findText("(Play a game, which duration is 15 minutes)"));
    const auto pies = fake.canvas.opsOf(fake::DrawOp::Pie);
    ASSERT_EQ(pies.size(), 22u);
    // Ring 20 (right column, row 9) is complete: black fill; its percent is 100%.
    EXPECT_EQ(pies[19].brushColor, kBlack);
    EXPECT_EQ((std::pair{pies[19].x, pies[19].y}), (std::pair{310, 430}))
        << "centre (330, 450), radius 20";
    EXPECT_EQ(pies[0].brushColor, kWhite);
    const auto percent = fake.canvas.findText("5%");  // ring 1: 1 of 21
    ASSERT_TRUE(percent);
    EXPECT_EQ(percent->fontColor, kGrey);
    EXPECT_TRUE(percent->brushClear);

    form.achievements.at(Achievement::Master).progress =
        150;  // half of 300: the white sector ends at six o'clock
    form.settings.language = Language::Russian;
    click(580, 10);
    fake.canvas.clear();
    click(300, 300);
    click(300, 400);
    const auto repainted = fake.canvas.opsOf(fake::DrawOp::Pie);
    ASSERT_EQ(repainted.size(), 22u);
    const auto& half = repainted[8];
    EXPECT_EQ((std::pair{half.cornerWidth, half.cornerHeight}), (std::pair{30, 470}))
        << "six o'clock of ring 9, centre (30, 450)";
    EXPECT_TRUE(fake.canvas.findText("Король змей"));
    EXPECT_TRUE(fake.canvas.findText("00:05"));
}

// Guards the files through a restart: what the program showed, it shows again.
TEST_F(RecordsTest, RecordsSurviveARestart) {
    loseWith(42, 12);
    typeInNameBox(key::Enter);
    fake::fire(form.endOfGame.recordTimer());
    closeWindow(form);
    EXPECT_TRUE(fake.files.exists(kStatisticsFile));
    EXPECT_TRUE(fake.files.exists(kAchievementsFile));

    WholeProgram next(fake.platform);
    startUp(next);
    EXPECT_EQ(next.statistics, form.statistics);
    EXPECT_EQ(next.achievements.at(Achievement::Amateur).progress, 42);
    EXPECT_EQ(next.achievements.unlockedCount(), form.achievements.unlockedCount());
}

}  // namespace
}  // namespace coilix::testing
