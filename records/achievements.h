#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "screens/surface.h"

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

// The 22 achievements, position 1 first (index 0). Position 1 counts the others earned.
class Achievements {
  public:
    std::array<TAchievement, kAchievementCount> achievements{};

    TAchievement& at(int number) { return achievements[static_cast<std::size_t>(number) - 1]; }
    const TAchievement& at(int number) const {
        return achievements[static_cast<std::size_t>(number) - 1];
    }
    std::int32_t unlockedCount() const { return at(1).progress; }

    // Reads the file's whole records into positions 1, 2, ... (at most 22), then sets every goal.
    // The goals are set also when the file cannot be read.
    void load(const Files& files);
    void saveachievements(const Files& files) const;
    void setGoals();

    // The achievements of a finished game, with its real score, length and seconds.
    void evaluateEndOfGame(std::int32_t score, std::int32_t length, std::int32_t seconds);
    // The three achievements of time spent in the program.
    void evaluateTime(std::int32_t timeInGame);
    // Opening the cheat menu and visiting the developers' site.
    void earnOnce(int number);
    // Titles and conditions in the given language, as Windows-1251.
    void rebuildTexts(const TextTable& texts, int language);

  private:
    void threshold(int number, std::int32_t value);
    // One more achievement earned, counted by achievement 1.
    void countUnlock();
};

// The percentage a ring shows: Round(progress / goal * 100).
int progressPercent(std::int32_t progress, std::int32_t goal);

// The achievements screen with its 22 progress rings.
class AchievementsScreen {
  public:
    AchievementsScreen(Surface& surface, Achievements& achievements, const TextTable& texts,
                       const TSettings& settings, const std::int32_t& timeInGame)
        : surface_(surface),
          achievements_(achievements),
          texts_(texts),
          settings_(settings),
          timeInGame_(timeInGame) {}
    void achieve();
    void circle(int xc, int yc, std::int32_t dn, std::int32_t tt, const std::string& s1,
                const std::string& s2);

  private:
    Surface& surface_;
    Achievements& achievements_;
    const TextTable& texts_;
    const TSettings& settings_;
    const std::int32_t& timeInGame_;
};

}  // namespace coilix
