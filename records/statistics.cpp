/*
 * Keeps running totals, minimums and maximums over finished games and stores them as one record of
 * 32-bit numbers. A record is loaded or made fresh, updated by recordGame after a game and by
 * countSeconds as time passes, then saved. Additions stop at the limits of 32 bits instead of
 * wrapping.
 */
#include "records/statistics.h"

#include <algorithm>
#include <limits>

#include "core/byte_io.h"

namespace coilix {

namespace {

// This order is the file layout, used for both writing and reading, so moving an entry changes the
// meaning of existing files. The index must be below kFields, which has to match the length of the
// list.
std::int32_t* fieldsOf(TStatistics& s, int index) {
    std::int32_t* fields[] = {&s.gamesPlayed, &s.scoreTotal, &s.scoreMin,  &s.scoreMax,
                              &s.lengthTotal, &s.lengthMin,  &s.lengthMax, &s.timeInGame,
                              &s.timeTotal,   &s.timeMin,    &s.timeMax,   &s.distanceTotal,
                              &s.distanceMin, &s.distanceMax};
    return fields[index];
}

constexpr int kFields = 14;

std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    // The sum of two 32-bit values always fits in 64 bits, so it can be compared before narrowing:
    // 2147483600 + 100 gives 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

void takeIn(std::int32_t value, std::int32_t& total, std::int32_t& minimum, std::int32_t& maximum) {
    total = saturatingAdd(total, value);
    if (value < minimum) minimum = value;
    if (value > maximum) maximum = value;
}

}  // namespace

std::vector<std::uint8_t> encodeStatistics(const TStatistics& record) {
    // fieldsOf hands out writable pointers, so the constant record is copied first.
    TStatistics copy = record;
    ByteWriter out;
    for (int i = 0; i < kFields; ++i) out.i32(*fieldsOf(copy, i));
    return out.take();
}

TStatistics decodeStatistics(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes.first(kStatisticsRecordSize));
    TStatistics record;
    for (int i = 0; i < kFields; ++i) *fieldsOf(record, i) = in.i32();
    return record;
}

TStatistics loadStatistics(const Files& files) {
    const auto bytes = files.readLastRecord(kStatisticsFile, kStatisticsRecordSize);
    // A missing or short record gives fresh statistics rather than partly filled ones.
    if (bytes && bytes->size() == kStatisticsRecordSize) return decodeStatistics(*bytes);
    return freshStatistics();
}

TStatistics freshStatistics() {
    TStatistics fresh;
    // Minimums start from a marker instead of 0, because takeIn only ever lowers them and a 0
    // would hide every positive result.
    fresh.scoreMin = fresh.lengthMin = fresh.timeMin = fresh.distanceMin = kNoMinimum;
    return fresh;
}

void saveStatistics(const Files& files, const TStatistics& record) {
    files.writeUnlessUnreadable(kStatisticsFile, encodeStatistics(record));
}

// Leaves timeInGame alone; that total grows only through countSeconds, while timeTotal sums the
// lengths of games.
void recordGame(TStatistics& s, std::int32_t score, std::int32_t length, std::int32_t seconds,
                std::int32_t distance) {
    s.gamesPlayed = saturatingAdd(s.gamesPlayed, 1);
    takeIn(score, s.scoreTotal, s.scoreMin, s.scoreMax);
    takeIn(length, s.lengthTotal, s.lengthMin, s.lengthMax);
    takeIn(seconds, s.timeTotal, s.timeMin, s.timeMax);
    takeIn(distance, s.distanceTotal, s.distanceMin, s.distanceMax);
}

void countSeconds(TStatistics& s, std::int64_t seconds) {
    const std::int64_t sum = std::int64_t{s.timeInGame} + seconds;
    s.timeInGame = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Hours are neither padded nor wrapped into days: 3725 gives 1:02:05 and 90000 gives 25:00:00.
std::string formatTime(std::int32_t seconds) {
    std::string text = std::to_string(seconds / 3600);
    for (const std::int32_t part : {(seconds % 3600) / 60, seconds % 60}) {
        text += ':';
        if (part <= 9) text += '0';
        text += std::to_string(part);
    }
    return text;
}

}  // namespace coilix
