/*
 * Keeps a ranked table of ten games in memory and mirrors it to a file of fixed-size records.
 * record ranks a new game against the table in memory without reading the file again, so readFile
 * has to run before it when a file exists. Both record and clear end by writing the whole table.
 */
#include "records/highscores.h"

#include "core/byte_io.h"

namespace coilix {

THighscore placeholderEntry() {
    return THighscore{"-", 0, 50, 2.0};
}

// A length byte and 15 name bytes, two 4-byte numbers and an 8-byte date make the 32 bytes of a
// record.
std::vector<std::uint8_t> encodeHighscore(const THighscore& entry) {
    ByteWriter out;
    out.shortString(entry.name, kNameCapacity);
    out.i32(entry.score);
    out.i32(entry.speed);
    out.f64(entry.date);
    return out.take();
}

THighscore decodeHighscore(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes.first(kHighscoreRecordSize));
    THighscore entry;
    entry.name = in.shortString(kNameCapacity);
    entry.score = in.i32();
    entry.speed = in.i32();
    entry.date = in.f64();
    return entry;
}

// On a full tie the newer game wins: against 100 points at speed 50, another 100 at 50 ranks
// above, at 40 it does not.
bool ranksAbove(std::int32_t score, std::int32_t speed, const THighscore& entry) {
    return score > entry.score || (score == entry.score && entry.speed <= speed);
}

std::optional<int> Highscores::readFile(const Files& files) {
    const auto bytes = files.read(kHighscoresFile, kHighscoreEntries * kHighscoreRecordSize);
    if (!bytes) return std::nullopt;
    const auto records = wholeRecords(*bytes, kHighscoreRecordSize, kHighscoreEntries);
    for (std::size_t i = 0; i < records.size(); ++i)
        highscoreTable[i] = decodeHighscore(records[i]);
    // Can be 0 when the file exists but holds no whole record, which differs from the empty result
    // for no file.
    return static_cast<int>(records.size());
}

int Highscores::positionFor(std::int32_t score, std::int32_t speed) const {
    for (int p = 1; p <= kHighscoreEntries; ++p) {
        if (ranksAbove(score, speed, highscoreTable[static_cast<std::size_t>(p) - 1])) return p;
    }
    return kHighscoreEntries + 1;
}

void Highscores::record(const Files& files, const THighscore& entry) {
    if (files.exists(kHighscoresFile)) {
        const int p = positionFor(entry.score, entry.speed);
        if (p <= kHighscoreEntries) {
            // Moves from the bottom up so that no entry is overwritten before it is copied; for p
            // = 3, 9 goes to 10 first and 3 to 4 last. The old tenth drops out.
            for (int i = kHighscoreEntries; i > p; --i) {
                highscoreTable[static_cast<std::size_t>(i) - 1] =
                    highscoreTable[static_cast<std::size_t>(i) - 2];
            }
            highscoreTable[static_cast<std::size_t>(p) - 1] = entry;
        }
    } else {
        highscoreTable.fill(placeholderEntry());
        highscoreTable[0] = entry;
    }
    write(files);
}

void Highscores::clear(const Files& files) {
    highscoreTable.fill(placeholderEntry());
    write(files);
}

void Highscores::write(const Files& files) const {
    files.writeUnlessUnreadable(kHighscoresFile, encodeAll(highscoreTable, encodeHighscore));
}

}  // namespace coilix
