/*
 * Builds the request addresses that carry the program's reports, and decides by calendar date
 * whether one is due. The builders share a head that opens the query with the kind of submission
 * and the encoded identifier, then append labelled figures or encoded text lines. The size
 * functions count with the same pieces and the same character test as the feedback builder, so
 * their totals match the address it would produce. Nothing is kept between calls.
 */
#include "online/reports.h"

#include <optional>

namespace coilix {

std::string programVersion() {
    return COILIX_VERSION;
}

namespace {

constexpr std::size_t kInstallIdLength = 50;
constexpr std::string_view kTextPair = "&entry.1779644686=";
constexpr std::string_view kSubmit = "&submit=Submit";

// The kind of submission, then the start of the value that carries the identifier and the labels.
std::string head(const std::string& formAddress, const char* kind, const std::string& installId) {
    // The last value is left open: what a caller appends without a "&" joins the identifier's
    // value, as the "Version" label does, while "&" starts the next pair.
    return formAddress + "?entry.750461711=" + kind + "&entry.2078020227=UserID" +
           percentEncode(installId);
}

// Both the encoder and the size counts rest on this test; were they to differ, a request measured
// as fitting could be too long once built.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The length of percentEncode(bytes).
std::size_t encodedSize(std::string_view bytes) {
    std::size_t size = 0;
    for (char ch : bytes) size += unreserved(static_cast<unsigned char>(ch)) ? 1 : 3;
    return size;
}

// The request before its text pairs.
std::string feedbackHead(const std::string& formAddress, const std::string& installId, int rating) {
    // The sizes are taken from this same string, so a longer kind name or rating pair is counted
    // without further change.
    return rating != 0 ? head(formAddress, "Coilix(rating)", installId) +
                             "&entry.555925212=" + std::to_string(rating)
                       : head(formAddress, "Coilix(bug)", installId);
}

}  // namespace

namespace {

// The days since 1 January 1970 of a date of the proleptic Gregorian calendar; nothing for a
// month or day that no calendar has (Settings.bin can be edited).
std::optional<long> dayNumber(const SystemTime& date) {
    // February has 29 here, so the table alone would let 29 February through in any year; the leap
    // test below refuses it in 2023 and keeps it in 2024.
    static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const long year = date.year;
    const int month = date.month;
    const int day = date.day;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested first because it indexes the table.
    if (month < 1 || month > 12 || day < 1 || day > kMonthDays[month - 1] ||
        (month == 2 && day == 29 && !leap)) {
        return std::nullopt;
    }
    // Counted from March, so that the leap day ends a year.
    const long y = month <= 2 ? year - 1 : year;
    const long era = y / 400;
    const long yearOfEra = y - era * 400;
    // Days since 1 March, with March as month 0: 1 March gives 0, 31 December 275 + 30 = 305 and 1
    // January 306. The division by 5 spreads the months of 30 and 31 days without a table.
    const long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years hold 146097 days, and 719468 days lie between 1 March of year 0 and 1 January
    // 1970. For that last date era is 4 and dayOfEra 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

bool reportDue(const SystemTime& start, const SystemTime& lastReport) {
    if (lastReport.day == 0) return true;
    const auto last = dayNumber(lastReport);
    const auto today = dayNumber(start);
    if (!last || !today) return true;
    // Whole dates are compared, not hours: from 28 February to 6 March is 7 days in 2024, so a
    // report is due, but 6 in 2023, so it is not.
    const long days = *today - *last;
    // A report dated after today was made under a clock set ahead: waiting for that date would
    // hold the reports back for as long.
    return days >= 7 || days < 0;
}

std::string makeInstallId(const SystemTime& start, const std::string& localAddress) {
    std::string id;
    for (std::uint16_t part : {start.year, start.month, start.day, start.hour, start.minute,
                               start.second, start.milliseconds}) {
        id += std::to_string(part) + ".";
    }
    id += localAddress;
    // A start-up such as "2024.12.31.23.59.59.999." takes 24 bytes and leaves 26 for the address:
    // a dotted IPv4 address fits whole, a long IPv6 one loses its end.
    if (id.size() > kInstallIdLength) id.resize(kInstallIdLength);
    return id;
}

std::string percentEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and its shift would index
        // before kHex. As unsigned, 0xD0 gives 13 and 0, hence "%D0".
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string installationReport(const std::string& formAddress, const std::string& installId,
                               const std::string& version, int screenWidth, int screenHeight) {
    return head(formAddress, "Coilix(installation)", installId) + "Version" + version + "Screen" +
           std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "&submit=Submit";
}

std::string usageReport(const std::string& formAddress, const std::string& installId,
                        const std::string& version, const TStatistics& statistics,
                        int unlockedCount, int cheaterProgress) {
    return head(formAddress, "Coilix(report)", installId) + "Version" + version + "Games" +
           std::to_string(statistics.gamesPlayed) + "Score" +
           std::to_string(statistics.scoreTotal) + "Length" +
           std::to_string(statistics.lengthTotal) + "Time" + std::to_string(statistics.timeInGame) +
           "TimePlaying" + std::to_string(statistics.timeTotal) + "Steps" +
           std::to_string(statistics.distanceTotal) + "Achievements" +
           std::to_string(unlockedCount) + "of21" + "SecretMenu" + std::to_string(cheaterProgress) +
           "of1" + "&submit=Submit";
}

std::string feedbackQuery(const std::string& formAddress, const std::string& installId, int rating,
                          const std::vector<std::string>& lines) {
    std::string query = feedbackHead(formAddress, installId, rating);
    for (const std::string& line : lines) {
        // An empty line still adds its pair, with an empty value, so blank lines keep their place
        // in the text.
        query += kTextPair;
        query += percentEncode(line);
    }
    return query += kSubmit;
}

std::size_t feedbackQuerySize(const std::string& formAddress, const std::string& installId,
                              int rating, const std::vector<std::string>& lines) {
    std::size_t size = feedbackHead(formAddress, installId, rating).size() + kSubmit.size();
    for (const std::string& line : lines) size += kTextPair.size() + encodedSize(line);
    return size;
}

std::vector<std::string> fitFeedbackLines(const std::string& formAddress,
                                          const std::string& installId, int rating,
                                          std::vector<std::string> lines) {
    // The closing submit pair is counted before any text, so room for it is already reserved when
    // the lines are cut.
    std::size_t size = feedbackHead(formAddress, installId, rating).size() + kSubmit.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        size += kTextPair.size();
        std::size_t kept = 0;
        // The size is tested before each byte, so the loop ends just after the byte that passes
        // the limit. If the pair's name alone passes it, no byte is read and kept stays 0.
        for (; kept < line.size() && size <= kMaxFeedbackQuery; ++kept) {
            size += unreserved(static_cast<unsigned char>(line[kept])) ? 1 : 3;
        }
        if (size <= kMaxFeedbackQuery) continue;
        // The byte at `kept - 1` went over: the line ends before it, and before the rest of its
        // character (continuation bytes are 10xxxxxx).
        kept = kept == 0 ? 0 : kept - 1;
        while (kept > 0 && (static_cast<unsigned char>(line[kept]) & 0xC0) == 0x80) --kept;
        // For "aé", bytes 61 C3 A9, with A9 going over, kept goes from 3 to 2, then steps back to
        // 1 because A9 is a continuation byte: "a" remains.
        line.resize(kept);
        lines.resize(kept == 0 ? i : i + 1);
        break;
    }
    return lines;
}

}  // namespace coilix
