#include "records/statistics.h"

#include <algorithm>
#include <limits>

#include "platform/arith.h"
#include "platform/byte_io.h"

namespace coilix {

namespace {

constexpr int kTitleLine = 25;
constexpr int kTimeInGameLine = 28;
constexpr int kGamesPlayedLine = 29;
constexpr int kFirstSectionLine = 30;  // Score, Length, Time, Distance
constexpr int kMinLine = 34;           // then Average, Max, Total

std::int32_t* fieldsOf(TStatistics& s, int index) {
    std::int32_t* fields[] = {&s.gamesPlayed, &s.scoreTotal, &s.scoreMin,  &s.scoreMax,
                              &s.lengthTotal, &s.lengthMin,  &s.lengthMax, &s.timeInGame,
                              &s.timeTotal,   &s.timeMin,    &s.timeMax,   &s.distanceTotal,
                              &s.distanceMin, &s.distanceMax};
    return fields[index];
}

constexpr int kFields = 14;

std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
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
    if (bytes && bytes->size() == kStatisticsRecordSize) return decodeStatistics(*bytes);
    return freshStatistics();
}

TStatistics freshStatistics() {
    TStatistics fresh;
    fresh.scoreMin = fresh.lengthMin = fresh.timeMin = fresh.distanceMin = kNoMinimum;
    return fresh;
}

void savestats(const Files& files, const TStatistics& record) {
    files.write(kStatisticsFile, encodeStatistics(record));
}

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

std::string formatTime(std::int32_t seconds) {
    std::string text = std::to_string(seconds / 3600);
    for (const std::int32_t part : {(seconds % 3600) / 60, seconds % 60}) {
        text += ':';
        if (part <= 9) text += '0';
        text += std::to_string(part);
    }
    return text;
}

void StatisticsScreen::paintTimeLine() {
    const int h = surface_.height();
    surface_.canvas.textOut(surface_.width() / 300, roundDiv(h, 12),
                            surface_.text(kTimeInGameLine) + formatTime(statistics_.timeInGame));
}

void StatisticsScreen::stats() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    const TStatistics& s = statistics_;
    surface_.setNormalCursor();
    flags_.highscoresOpen = 0;
    surface_.clear();
    canvas.setFontSize(roundDiv(h, 30));
    surface_.centred(kTitleLine, roundDiv(h, 600));
    canvas.setFontSize(roundDiv(h, 40));
    const int x0 = w / 300;
    paintTimeLine();
    canvas.textOut(x0, roundDiv(h, 6),
                   surface_.text(kGamesPlayedLine) + std::to_string(s.gamesPlayed));

    auto average = [&](std::int32_t total) {
        return s.gamesPlayed > 0 ? total / s.gamesPlayed : 0;
    };
    auto number = [](std::int32_t n) { return std::to_string(n); };
    struct Section {
        std::int32_t minimum, total, maximum;
        bool time;
        int headingTop, rowTop, lineBelow;
    };
    const Section sections[] = {
        {s.scoreMin, s.scoreTotal, s.scoreMax, false, roundDiv(h, 4), roundDiv(3 * h, 10),
         roundDiv(11 * h, 30)},
        {s.lengthMin, s.lengthTotal, s.lengthMax, false, roundDiv(23 * h, 60), roundDiv(13 * h, 30),
         roundDiv(h, 2)},
        {s.timeMin, s.timeTotal, s.timeMax, true, roundDiv(31 * h, 60), roundDiv(17 * h, 30),
         roundDiv(19 * h, 30)},
        {s.distanceMin, s.distanceTotal, s.distanceMax, false, roundDiv(13 * h, 20),
         roundDiv(7 * h, 10), -1},
    };
    const int columns[] = {x0, w / 4, w / 2, 3 * w / 4};
    for (int k = 0; k < 4; ++k) {
        const Section& section = sections[k];
        surface_.centred(kFirstSectionLine + k, section.headingTop);
        const auto show = [&](std::int32_t n) { return section.time ? formatTime(n) : number(n); };
        const std::string averageText =
            section.time && s.gamesPlayed <= 0 ? "0:00:00" : show(average(section.total));
        const std::string values[] = {show(section.minimum), averageText, show(section.maximum),
                                      show(section.total)};
        for (int c = 0; c < 4; ++c) {
            canvas.textOut(columns[c], section.rowTop, surface_.text(kMinLine + c) + values[c]);
        }
        if (section.lineBelow >= 0) canvas.line(0, section.lineBelow, w, section.lineBelow);
    }
}

}  // namespace coilix
