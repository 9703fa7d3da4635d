#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "text/text_table.h"

namespace coilix {

inline constexpr const char* kAchievementsFile = "Achievements.bin";
inline constexpr std::size_t kAchievementRecordSize = 112;
inline constexpr int kAchievementCount = 22;
inline constexpr std::size_t kAchievementTextCapacity = 50;

// One achievement: 112 bytes in Achievements.bin. Titles and conditions are Windows-1251.
struct TAchievement {
    std::string title;
    std::string condition;
    std::int32_t progress = 0;
    std::int32_t goal = 0;

    bool operator==(const TAchievement&) const = default;
};

std::vector<std::uint8_t> encodeAchievement(const TAchievement& record);
TAchievement decodeAchievement(std::span<const std::uint8_t> bytes);

// The 22 achievements by their position in Achievements.bin and on the screen, named for their
// titles or, where the title is a number, for their condition.
enum class Achievement : int {
    KingOfTheSnakes = 1,  // every other achievement earned; counts them
    FirstExperience,      // a first game played
    ILoveTarvelo,         // the maker's site visited
    Cheater,              // the cheat menu opened; "Hidden" until then
    OffDay,               // a game ended with no score
    Novice,               // the six score thresholds, 10 to 1000
    Amateur,
    Professional,
    Master,
    Legend,
    God,
    GrassSnake,  // the five length thresholds, 10 to 500
    Viper,
    Boa,
    Anaconda,
    Python,
    Suicide,            // a game lost within its first second
    MasterOfSurvival,   // a game of 15 minutes
    Immortal,           // a game of 30 minutes
    FiveMinutesInGame,  // the three of time spent in the program
    HourInGame,
    DayInGame,
};

// The 22 achievements, position 1 first (index 0). King of the snakes counts the others earned.
class Achievements {
  public:
    std::array<TAchievement, kAchievementCount> achievements{};

    TAchievement& at(Achievement which) { return achievements[indexOf(which)]; }
    const TAchievement& at(Achievement which) const { return achievements[indexOf(which)]; }
    std::int32_t unlockedCount() const { return at(Achievement::KingOfTheSnakes).progress; }

    // Reads the file's whole records into positions 1, 2, ... (at most 22), then sets every goal.
    // The goals are set also when the file cannot be read.
    void load(const Files& files);
    void save(const Files& files) const;
    void setGoals();

    // The achievements of a finished game, with its real score, length and seconds.
    void evaluateEndOfGame(std::int32_t score, std::int32_t length, std::int32_t seconds);
    // The three achievements of time spent in the program.
    void evaluateTime(std::int32_t timeInGame);
    // Opening the cheat menu and visiting the developers' site.
    void earnOnce(Achievement which);
    // Titles and conditions in the given language, as Windows-1251.
    void rebuildTexts(const TextTable& texts, Language language);

  private:
    static std::size_t indexOf(Achievement which) { return static_cast<std::size_t>(which) - 1; }
    void threshold(Achievement which, std::int32_t value);
    // One more achievement earned, counted by King of the snakes.
    void countUnlock();
};

// The share of its goal a ring shows, in whole percent rounded to the nearest (halves to even);
// 0 for a goal of 0.
int progressPercent(std::int32_t progress, std::int32_t goal);

}  // namespace coilix
