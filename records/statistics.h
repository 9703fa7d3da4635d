#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"

namespace coilix {

inline constexpr const char* kStatisticsFile = "Statistics.bin";
inline constexpr std::size_t kStatisticsRecordSize = 56;
inline constexpr std::int32_t kNoMinimum = 9999999;

// Lifetime statistics of the recorded games and the program's running time: 56 bytes.
struct TStatistics {
    std::int32_t gamesPlayed = 0;
    std::int32_t scoreTotal = 0;
    std::int32_t scoreMin = 0;
    std::int32_t scoreMax = 0;
    std::int32_t lengthTotal = 0;
    std::int32_t lengthMin = 0;
    std::int32_t lengthMax = 0;
    std::int32_t timeInGame = 0;
    std::int32_t timeTotal = 0;
    std::int32_t timeMin = 0;
    std::int32_t timeMax = 0;
    std::int32_t distanceTotal = 0;
    std::int32_t distanceMin = 0;
    std::int32_t distanceMax = 0;

    bool operator==(const TStatistics&) const = default;
};

std::vector<std::uint8_t> encodeStatistics(const TStatistics& record);
TStatistics decodeStatistics(std::span<const std::uint8_t> bytes);

// No games yet: every count 0 and the minima at 9999999.
TStatistics freshStatistics();
// The last whole record of Statistics.bin, or without one freshStatistics().
TStatistics loadStatistics(const Files& files);
void saveStatistics(const Files& files, const TStatistics& record);

// Takes in one finished game. Sums saturate at the largest 32-bit value.
void recordGame(TStatistics& s, std::int32_t score, std::int32_t length, std::int32_t seconds,
                std::int32_t distance);
// More seconds of the program running, saturating.
void countSeconds(TStatistics& s, std::int64_t seconds);

// Hours without padding, minutes and seconds with two digits: 75 -> "0:01:15".
std::string formatTime(std::int32_t seconds);

}  // namespace coilix
