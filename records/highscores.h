#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"

namespace coilix {

inline constexpr const char* kHighscoresFile = "Highscores.bin";
inline constexpr std::size_t kHighscoreRecordSize = 32;
inline constexpr int kHighscoreEntries = 10;
inline constexpr std::size_t kNameCapacity = 15;

// One entry of the highscore table: 32 bytes in Highscores.bin.
struct THighscore {
    std::string name;  // Windows-1251, at most 15 bytes
    std::int32_t score = 0;
    std::int32_t speed = 0;
    double date = 0;  // OLE Automation date, whole days

    bool operator==(const THighscore&) const = default;
};

// "-", score 0, speed 50, 1 January 1900.
THighscore placeholderEntry();

std::vector<std::uint8_t> encodeHighscore(const THighscore& entry);
THighscore decodeHighscore(std::span<const std::uint8_t> bytes);

// A game of the given score and speed ranks above the entry: a higher score, or the same score
// at the entry's speed or faster.
bool ranksAbove(std::int32_t score, std::int32_t speed, const THighscore& entry);

// The table of the ten best games, position 1 first (index 0).
struct Highscores {
    std::array<THighscore, kHighscoreEntries> highscoreTable{};

    // Reads the file's whole records into positions 1, 2, ... (at most 10); the positions
    // beyond keep what they held. Returns the number read, or nothing without a file.
    std::optional<int> readFile(const Files& files);
    // The first position (1..10) the game ranks above, or 11.
    int positionFor(std::int32_t score, std::int32_t speed) const;
    // Records a game as the name box hands it over: inserted at its rank into the table read at
    // the end of the game, or, without a file, first above nine placeholders. Writes the file.
    void record(const Files& files, const THighscore& entry);
    // Ten placeholders, written to the file.
    void clear(const Files& files);

  private:
    void write(const Files& files) const;
};

}  // namespace coilix
