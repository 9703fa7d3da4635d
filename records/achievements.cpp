/*
 * Keeps a fixed table of 22 achievements: reads and writes it as binary records, raises progress
 * from game results and running time, and builds the texts shown with it. load() fills the table
 * and then puts the goals in, which has to happen before evaluating, because threshold() and
 * evaluateTime() compare progress with the goal held in the table. Each newly earned achievement
 * passes through countUnlock(), which raises the progress of position 1, so that entry is a
 * running count. Titles and conditions depend on language and progress and are made anew by
 * rebuildTexts().
 */
#include "records/achievements.h"

#include <limits>

#include "core/arith.h"
#include "core/byte_io.h"
#include "text/cp1251.h"
#include "text/lines.h"

namespace coilix {

namespace {

// Indexed by position minus 1 in the order of the Achievement enum, so the two must change
// together. The first goal is 21, the 22 achievements less the counter itself. Units differ by
// entry: points, lengths, or seconds, as in 900 for a game of 15 minutes.
constexpr std::int32_t kGoals[kAchievementCount] = {21,  1,   1,    1,   1,    10,   50,  100,
                                                    300, 500, 1000, 10,  50,   100,  300, 500,
                                                    1,   900, 1800, 300, 3600, 86400};

int positionOf(Achievement which) {
    return static_cast<int>(which);
}

std::int32_t goalOf(Achievement which) {
    return kGoals[positionOf(which) - 1];
}

// The score and the length thresholds, each a run of positions.
constexpr Achievement kScoreThresholds[] = {Achievement::Novice,       Achievement::Amateur,
                                            Achievement::Professional, Achievement::Master,
                                            Achievement::Legend,       Achievement::God};
constexpr Achievement kLengthThresholds[] = {Achievement::GrassSnake, Achievement::Viper,
                                             Achievement::Boa, Achievement::Anaconda,
                                             Achievement::Python};
constexpr Achievement kTimeInGame[] = {Achievement::FiveMinutesInGame, Achievement::HourInGame,
                                       Achievement::DayInGame};

// The texts of the achievements: title line and condition, with the number and closing text of
// the conditions built from pieces.
std::pair<std::string, std::string> textsOf(Achievement which, const TextTable& t,
                                            Language language, std::int32_t progress) {
    auto text = [&](int n) { return t.text(language, n); };
    const int number = positionOf(which);
    switch (which) {
        case Achievement::KingOfTheSnakes:
            return {text(line::KingOfTheSnakes), text(line::UnlockAll)};
        case Achievement::FirstExperience:
            return {text(line::FirstExperience), text(line::PlayFirstTime)};
        case Achievement::ILoveTarvelo:
            return {text(line::ILoveTarvelo), text(line::VisitMakersSite)};
        case Achievement::Cheater:
            // Progress picks the text here, so the texts have to be rebuilt after it changes for
            // the real title to appear.
            return progress == 0 ? std::pair{text(line::Hidden), text(line::FirstUnlock)}
                                 : std::pair{text(line::Cheater), text(line::OpenCheatMenu)};
        case Achievement::OffDay:
            return {text(line::OffDay), text(line::ZeroScore)};
        case Achievement::Suicide:
            return {text(line::Suicide), text(line::LoseInOneSecond)};
        case Achievement::MasterOfSurvival:
            return {text(line::MasterOfSurvival),
                    text(line::GameLasting) + " 15 " + text(line::Minutes)};
        case Achievement::Immortal:
            return {text(line::Immortal), text(line::GameLasting) + " 30 " + text(line::Minutes)};
        case Achievement::FiveMinutesInGame:
            return {"00:05", text(line::SpendInGame) + " 5 " + text(line::Minutes)};
        case Achievement::HourInGame:
            return {"60", text(line::SpendInGame) + " 1 " + text(line::Hour)};
        case Achievement::DayInGame:
            return {"86400", text(line::SpendInGame) + " 1 " + text(line::Day)};
        case Achievement::Novice:
        case Achievement::Amateur:
        case Achievement::Professional:
        case Achievement::Master:
        case Achievement::Legend:
        case Achievement::God:
            // The rank titles are consecutive text lines in enum order, so an offset finds them:
            // Legend is position 10 and Novice 6, which gives ScoreRanks + 4 with the goal 500.
            return {text(line::ScoreRanks + number - positionOf(Achievement::Novice)),
                    text(line::ScoreAbove) + " " + std::to_string(goalOf(which)) + ")"};
        case Achievement::GrassSnake:
        case Achievement::Viper:
        case Achievement::Boa:
        case Achievement::Anaconda:
        case Achievement::Python:
            break;
    }
    return {text(line::LengthRanks + number - positionOf(Achievement::GrassSnake)),
            text(line::LengthAbove) + " " + std::to_string(goalOf(which)) + ")"};
}

// Cutting by bytes cannot split a character, as Windows-1251 uses one byte for each.
std::string cut(const std::string& cp1251) {
    return cp1251.size() > kAchievementTextCapacity ? cp1251.substr(0, kAchievementTextCapacity)
                                                    : cp1251;
}

}  // namespace

std::vector<std::uint8_t> encodeAchievement(const TAchievement& record) {
    ByteWriter out;
    out.shortString(record.title, kAchievementTextCapacity);
    out.shortString(record.condition, kAchievementTextCapacity);
    // These two bytes put the numbers at offset 104, a multiple of four: 112 bytes less 2 and two
    // 4-byte numbers leave 51 for each text. decodeAchievement() skips the same two.
    out.zeros(2);
    out.i32(record.progress);
    out.i32(record.goal);
    return out.take();
}

// Needs at least 112 bytes; first() on a shorter span is undefined behaviour.
TAchievement decodeAchievement(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes.first(kAchievementRecordSize));
    TAchievement record;
    record.title = in.shortString(kAchievementTextCapacity);
    record.condition = in.shortString(kAchievementTextCapacity);
    in.skip(2);
    record.progress = in.i32();
    record.goal = in.i32();
    return record;
}

void Achievements::load(const Files& files) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = files.read(kAchievementsFile, kAchievementCount * kAchievementRecordSize);
    } catch (const std::exception&) {
        // The goals go in before the exception travels on. Left at 0, they would equal a progress
        // of 0, and threshold() would take the achievement for one already earned.
        setGoals();
        throw;
    }
    if (bytes) {
        const auto records = wholeRecords(*bytes, kAchievementRecordSize, achievements.size());
        for (std::size_t k = 0; k < records.size(); ++k)
            achievements[k] = decodeAchievement(records[k]);
    }
    // Overwrites the goals just decoded, so those stored in the file have no effect.
    setGoals();
}

void Achievements::setGoals() {
    for (int k = 0; k < kAchievementCount; ++k)
        achievements[static_cast<std::size_t>(k)].goal = kGoals[k];
}

void Achievements::save(const Files& files) const {
    files.writeUnlessUnreadable(kAchievementsFile, encodeAll(achievements, encodeAchievement));
}

void Achievements::countUnlock() {
    std::int32_t& count = at(Achievement::KingOfTheSnakes).progress;
    // The count may have come from the file, so it can start near the limit, where one more would
    // be signed overflow.
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

void Achievements::earnOnce(Achievement which) {
    TAchievement& a = at(which);
    // Has to come before the assignment: a repeat finds progress 1 and is not counted again.
    if (a.progress != 1) countUnlock();
    a.progress = 1;
}

// Keeps the best value so far, capped at the goal, and counts the unlock once. With goal 50, games
// of 30, 20 and 70 leave progress at 30, 30 and 50; a later 90 returns at the first test.
void Achievements::threshold(Achievement which, std::int32_t value) {
    TAchievement& a = at(which);
    if (a.progress == a.goal) return;
    if (value >= a.goal) {
        countUnlock();
        a.progress = a.goal;
    } else if (value > a.progress) {
        a.progress = value;
    }
}

// One game can earn several: a score of 120 completes the goals 10, 50 and 100 and leaves Master
// at 120 of 300. Seconds are whole, so from 0 upwards only 0 earns Suicide.
void Achievements::evaluateEndOfGame(std::int32_t score, std::int32_t length,
                                     std::int32_t seconds) {
    earnOnce(Achievement::FirstExperience);
    if (score == 0) earnOnce(Achievement::OffDay);
    for (const Achievement which : kScoreThresholds) threshold(which, score);
    for (const Achievement which : kLengthThresholds) threshold(which, length);
    if (seconds < 1) earnOnce(Achievement::Suicide);
    threshold(Achievement::MasterOfSurvival, seconds);
    threshold(Achievement::Immortal, seconds);
}

void Achievements::evaluateTime(std::int32_t timeInGame) {
    for (const Achievement which : kTimeInGame) {
        TAchievement& a = at(which);
        // Below the goal the time is stored as it stands, with no maximum taken as in threshold().
        // At 4000 seconds the three hold 300, 3600 and 4000, the last towards 86400.
        if (timeInGame < a.goal) {
            a.progress = timeInGame;
        } else if (a.progress != a.goal) {
            countUnlock();
            a.progress = a.goal;
        }
    }
}

void Achievements::rebuildTexts(const TextTable& texts, Language language) {
    for (int number = 1; number <= kAchievementCount; ++number) {
        const Achievement which{number};
        TAchievement& a = at(which);
        const auto [title, condition] = textsOf(which, texts, language, a.progress);
        // Conversion comes first because the capacity of 50 counts Windows-1251 bytes.
        a.title = cut(toCp1251(title));
        a.condition = cut(toCp1251(condition));
    }
}

int progressPercent(std::int32_t progress, std::int32_t goal) {
    if (goal == 0) return 0;
    // Widened to 64 bits because progress * 100 leaves the 32-bit range above 21474836. Of a goal
    // of 1000, 5 gives 0.5 and so 0, while 15 gives 1.5 and so 2.
    return static_cast<int>(roundDivHalfEven(std::int64_t{progress} * 100, goal));
}

}  // namespace coilix
