// The web form requests and the reading of the update site's files.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "online/addresses.h"
#include "online/download.h"
#include "online/reports.h"
#include "online/update_check.h"
#include "online/update_files.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_online.h"
#include "platform/network.h"

namespace coilix {
namespace {

const std::string kForm = "https://forms.example/d/e/abc/formResponse";
// The most bytes a feedback request may have.
constexpr std::size_t kLimit = 8000;

SystemTime onDay(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    SystemTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    return t;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Catches a report decision that looks at the day of the month alone (which never falls due after a
// report on the 25th to 31st), is off by one at seven days, miscounts across months, years and
// leap days, waits for a date in the future, or forgets the never-reported case.
TEST(ReportDue, FallsDueSevenCalendarDaysAfterTheLastReport) {
    struct Case {
        SystemTime last, start;
        bool due;
    } cases[] = {
        {onDay(2026, 1, 1), onDay(2026, 1, 8), true},     // exactly seven
        {onDay(2026, 1, 1), onDay(2026, 1, 7), false},    // six
        {onDay(2026, 1, 25), onDay(2026, 2, 1), true},    // seven across a month's end
        {onDay(2026, 1, 25), onDay(2026, 1, 31), false},  // six in the same month
        {onDay(2026, 1, 20), onDay(2026, 2, 5), true},    // sixteen, though the day is smaller
        {onDay(2026, 12, 28), onDay(2027, 1, 4), true},   // seven across a year's end
        {onDay(2026, 12, 29), onDay(2027, 1, 4), false},  // six across a year's end
        {onDay(2024, 2, 23), onDay(2024, 3, 1), true},    // seven over a leap day
        {onDay(2024, 2, 24), onDay(2024, 3, 1), false},   // six over a leap day
        {onDay(2100, 2, 22), onDay(2100, 3, 1), true},    // 2100 has no leap day
        {onDay(2025, 6, 10), onDay(2026, 6, 10), true},   // a year later, the same day
        {onDay(2026, 3, 10), onDay(2026, 3, 10), false},  // the same day
        {onDay(2026, 3, 11), onDay(2026, 3, 10), true},   // the last report is in the future
        {onDay(2027, 1, 1), onDay(2026, 3, 10), true},    // far in the future
        {SystemTime{}, onDay(2026, 2, 5), true},          // never reported
        {onDay(2026, 13, 5), onDay(2026, 2, 5), true},    // no such month
        {onDay(2026, 2, 30), onDay(2026, 3, 1), true},    // no such day
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reportDue(c.start, c.last), c.due)
            << "last " << c.last.year << "-" << c.last.month << "-" << c.last.day << ", start "
            << c.start.year << "-" << c.start.month << "-" << c.start.day;
    }
}

// Catches a wrong field order, the day of the week slipping in, padding, a missing dot when there
// is no address, and a cut at another length than Settings.bin holds.
TEST(OnlineInstallId, JoinsTheStartUpTimeAndTheAddressUpTo50Characters) {
    SystemTime start{2026, 3, 2, 10, 14, 5, 9, 42};  // a Tuesday, 14:05:09.042
    EXPECT_EQ(makeInstallId(start, "192.168.1.20"), "2026.3.10.14.5.9.42.192.168.1.20");
    EXPECT_EQ(makeInstallId(start, ""), "2026.3.10.14.5.9.42.");

    SystemTime late{2026, 12, 4, 31, 23, 59, 59, 999};
    const std::string address = "abcdefghijklmnopqrstuvwxyz0123456789";  // 36 characters
    const std::string id = makeInstallId(late, address);
    EXPECT_EQ(id, "2026.12.31.23.59.59.999.abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(id.size(), 50u);
}

// Catches any change to the installation report's keys, labels, order or screen size.
TEST(Reports, InstallationReportIsTheExactAddress) {
    EXPECT_EQ(installationReport(kForm, "2026.3.10.14.5.9.42.192.168.1.20", "1.2.3.1", 1920, 1080),
              kForm +
                  "?entry.750461711=Coilix(installation)"
                  "&entry.2078020227=UserID2026.3.10.14.5.9.42.192.168.1.20Version1.2.3.1"
                  "Screen1920x1080&submit=Submit");
}

// Catches a counter sent under another counter's label, a dropped label or a negative number
// written without its sign.
TEST(Reports, UsageReportIsTheExactAddress) {
    TStatistics s;
    s.gamesPlayed = 12;
    s.scoreTotal = 345;
    s.scoreMax = 111;  // not reported
    s.lengthTotal = 678;
    s.timeInGame = 901;
    s.timeTotal = 2345;
    s.distanceTotal = -6789;
    EXPECT_EQ(usageReport(kForm, "2026.3.10.14.5.9.42.", "1.2.3.1", s, 7, 1),
              kForm +
                  "?entry.750461711=Coilix(report)"
                  "&entry.2078020227=UserID2026.3.10.14.5.9.42.Version1.2.3.1"
                  "Games12Score345Length678Time901TimePlaying2345Steps-6789"
                  "Achievements7of21SecretMenu1of1&submit=Submit");
}

// Catches an identifier from an edited Settings.bin adding query pairs of its own.
TEST(Reports, AnEditedIdentifierCannotAddPairs) {
    const std::string report = installationReport(kForm, "id&x=1 ?#", "1.2.3.1", 600, 600);
    EXPECT_EQ(report, kForm +
                          "?entry.750461711=Coilix(installation)"
                          "&entry.2078020227=UserIDid%26x%3D1%20%3F%23Version1.2.3.1"
                          "Screen600x600&submit=Submit");
    TStatistics s;
    EXPECT_NE(usageReport(kForm, "id&x=1", "1.2.3.1", s, 0, 0).find("UserIDid%26x%3D1Version"),
              std::string::npos);
    EXPECT_NE(feedbackQuery(kForm, "id&x=1", 0, {}).find("UserIDid%26x%3D1&submit"),
              std::string::npos);
}

// Catches an encoder that lets a reserved byte through, writes lower-case hex, uses '+' for a
// space, encodes characters that need none or sign-extends bytes above 0x7F.
TEST(Query, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
    EXPECT_EQ(percentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(percentEncode("a b+c&d=e?f#g/h%i"), "a%20b%2Bc%26d%3De%3Ff%23g%2Fh%25i");
    EXPECT_EQ(percentEncode("Привет"), "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82");
    EXPECT_EQ(percentEncode(std::string("\x00\x7F\xFF", 3)), "%00%7F%FF");
    EXPECT_EQ(percentEncode(""), "");
}

// Catches text pairs out of order, a line sent unencoded, or a missing kind or submit pair.
TEST(Query, BugReportCarriesEachLineEncoded) {
    EXPECT_EQ(feedbackQuery(kForm, "2026.3.10.14.5.9.42.", 0,
                            {"Snake goes through walls & dies", "1+1 Привет"}),
              kForm +
                  "?entry.750461711=Coilix(bug)&entry.2078020227=UserID2026.3.10.14.5.9.42."
                  "&entry.1779644686=Snake%20goes%20through%20walls%20%26%20dies"
                  "&entry.1779644686=1%2B1%20%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82"
                  "&submit=Submit");
}

// Catches a rating sent as a bug report, without its stars, or with an empty comment pair.
TEST(Query, RatingWithoutCommentCarriesOnlyTheStars) {
    EXPECT_EQ(feedbackQuery(kForm, "abc", 4, {}),
              kForm +
                  "?entry.750461711=Coilix(rating)&entry.2078020227=UserIDabc"
                  "&entry.555925212=4&submit=Submit");
    EXPECT_EQ(feedbackQuery(kForm, "abc", 5, {"Good", ""}),
              kForm +
                  "?entry.750461711=Coilix(rating)&entry.2078020227=UserIDabc"
                  "&entry.555925212=5&entry.1779644686=Good&entry.1779644686=&submit=Submit");
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// `kept`, a beginning of `text`, with the next character of `text` after it: the next UTF-8
// character of its last line, or the first character of the next line (an empty line whole).
std::vector<std::string> withOneMore(const std::vector<std::string>& text,
                                     std::vector<std::string> kept) {
    const std::size_t n = kept.size();
    const bool partial = n > 0 && kept.back().size() < text[n - 1].size();
    const std::string& whole = partial ? text[n - 1] : text.at(n);
    if (!partial) kept.emplace_back();
    std::size_t end = std::min(kept.back().size() + 1, whole.size());
    while (end < whole.size() && continuationByte(whole[end])) ++end;
    kept.back() = whole.substr(0, end);
    return kept;
}

// Catches a request over the limit, a cut inside a UTF-8 character or a percent-encoded byte, a
// cut shorter than it must be (ASCII costs 1 byte, a reserved character or a Cyrillic byte 3, an
// emoji 12, each line 18 more), a line left out or changed before the cut, and a size that
// differs from the request's.
TEST(Query, AFeedbackTextIsCutToTheLongestBeginningThatFits) {
    std::vector<std::string> manyLines(3000, "line");
    std::vector<std::string> emptyLines(1000, "");
    std::vector<std::string> mixed;
    mixed.reserve(2000);
    for (int i = 0; i < 2000; ++i) mixed.push_back(i % 3 == 0 ? "" : "Змея 😀 wall&");
    const struct {
        const char* what;
        std::vector<std::string> text;
    } cases[] = {
        {"fits untouched", {"Short", "", "Две строки 😀"}},
        {"ASCII", {std::string(20000, 'a')}},
        {"reserved characters", {repeated("a b&", 5000)}},
        {"Cyrillic", {"x", repeated("ж", 20000)}},
        {"emoji", {repeated("😀", 5000)}},
        {"many lines", manyLines},
        {"empty lines", emptyLines},
        {"mixed lines", mixed},
    };
    for (const auto& c : cases) {
        for (const int rating : {0, 5}) {
            SCOPED_TRACE(std::string(c.what) + (rating != 0 ? ", rating" : ", bug report"));
            const std::vector<std::string> kept = fitFeedbackLines(kForm, "id 1", rating, c.text);
            EXPECT_EQ(feedbackQuerySize(kForm, "id 1", rating, c.text),
                      feedbackQuery(kForm, "id 1", rating, c.text).size());
            EXPECT_EQ(feedbackQuerySize(kForm, "id 1", rating, kept),
                      feedbackQuery(kForm, "id 1", rating, kept).size());
            EXPECT_LE(feedbackQuery(kForm, "id 1", rating, kept).size(), kLimit);
            ASSERT_LE(kept.size(), c.text.size());
            for (std::size_t i = 0; i < kept.size(); ++i) {
                const std::string& whole = c.text[i];
                ASSERT_EQ(whole.compare(0, kept[i].size(), kept[i]), 0) << "line " << i;
                if (i + 1 < kept.size()) {
                    EXPECT_EQ(kept[i], whole) << "line " << i;
                }
                if (kept[i].size() < whole.size()) {
                    EXPECT_FALSE(continuationByte(whole[kept[i].size()])) << "line " << i;
                }
            }
            if (kept == c.text) {
                EXPECT_STREQ(c.what, "fits untouched");
                continue;
            }
            EXPECT_GT(feedbackQuery(kForm, "id 1", rating, withOneMore(c.text, kept)).size(),
                      kLimit);
        }
    }
}

// Catches a CR left at a line's end, trimmed spaces, an extra empty line after the last line end,
// and empty lines in the middle being dropped.
TEST(UpdateFile, LinesEndAtLfOrCrLfAndStandAsTheyAre) {
    const auto crlf = bytesOf("1.2.3.1\r\nsecond line\r\n");
    EXPECT_EQ(textLines(crlf, 100), (std::vector<std::string>{"1.2.3.1", "second line"}));
    const auto mixed = bytesOf(" a \r\nb\n\nc\rd");
    EXPECT_EQ(textLines(mixed, 100), (std::vector<std::string>{" a ", "b", "", "c\rd"}));
    const auto crAtTheEnd = bytesOf("a\r");
    EXPECT_EQ(textLines(crAtTheEnd, 100), (std::vector<std::string>{"a\r"}));
    const auto blank = bytesOf("\r\n\n");
    EXPECT_EQ(textLines(blank, 100), (std::vector<std::string>{"", ""}));
}

// Catches an empty file giving no line at all.
TEST(UpdateFile, AnEmptyFileIsOneEmptyLine) {
    EXPECT_EQ(textLines({}, 100), (std::vector<std::string>{""}));
    EXPECT_EQ(firstLine({}), "");
}

// Catches notes read past the 100th line.
TEST(UpdateFile, ReadingStopsAfterTheLimit) {
    std::string text;
    for (int i = 1; i <= 150; ++i) text += "line " + std::to_string(i) + "\r\n";
    const auto lines = textLines(bytesOf(text), 100);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "line 1");
    EXPECT_EQ(lines.back(), "line 100");
}

// Catches lines passed on in Windows-1251 instead of UTF-8.
TEST(UpdateFile, LinesAreConvertedFromWindows1251) {
    const std::vector<std::uint8_t> cp1251 = {0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2, '\r', '\n', 'x'};
    EXPECT_EQ(textLines(cp1251, 100), (std::vector<std::string>{"Привет", "x"}));
    EXPECT_EQ(firstLine(cp1251), "Привет");
}

// Catches a crash or a runaway on a large file of arbitrary bytes, such as an error page.
TEST(UpdateFile, GarbageGivesBoundedLines) {
    std::vector<std::uint8_t> garbage(1 << 20);
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<std::uint8_t>((i * 7919u) >> 3);
    }
    const auto lines = textLines(garbage, 100);
    EXPECT_GE(lines.size(), 1u);
    EXPECT_LE(lines.size(), 100u);
    EXPECT_FALSE(parseSize(firstLine(garbage)).has_value());
}

// Catches a size read past a stray character, wrapped at 32 bits instead of refused, or an
// off-by-one at either end of the 32-bit range.
TEST(UpdateFile, SizeIsA32BitSignedDecimal) {
    struct Case {
        const char* line;
        std::optional<std::int64_t> size;
    } cases[] = {
        {" 123", 123},
        {"123", 123},
        {"123 ", 123},
        {"+7", 7},
        {"-5", -5},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", -2147483648LL},
        {"-2147483649", std::nullopt},
        {"4294967301", std::nullopt},  // 2^32 + 5
    };
    for (const Case& c : cases) EXPECT_EQ(parseSize(c.line), c.size) << '"' << c.line << '"';
    EXPECT_EQ(parseSize(std::string(10000, '0').append("1")), 1) << "leading zeros";
    EXPECT_EQ(parseSize(std::string(10000, '9')), std::nullopt);
}

// Catches a version comparison that trims, ignores case or orders versions.
TEST(UpdateFile, AnyDifferenceFromTheOwnVersionCounts) {
    EXPECT_FALSE(differsFromOwnVersion("1.2.3.1", "1.2.3.1"));
    EXPECT_TRUE(differsFromOwnVersion("1.2.3.1 ", "1.2.3.1"));
    EXPECT_TRUE(differsFromOwnVersion("1.2.3.0", "1.2.3.1"));
    EXPECT_TRUE(differsFromOwnVersion("", "1.2.3.1"));
    EXPECT_EQ(firstLine(bytesOf("1.2.3.1 \r\nnotes")), "1.2.3.1 ");
}

// Catches an address that ignores its environment variable, or treats one set to nothing as
// unset: a tester points the program at a staging site, or turns a function off.
TEST(OnlineAddressesTest, EnvironmentReplacesTheBuiltInAddresses) {
    const char* names[] = {"COILIX_UPDATE_URL", "COILIX_FEEDBACK_URL", "COILIX_WIKI_URL",
                           "COILIX_SITE_URL"};
    for (const char* name : names) ::unsetenv(name);
    const OnlineAddresses builtIn = configuredAddresses();
    for (const std::string& address :
         {builtIn.update, builtIn.feedback, builtIn.wiki, builtIn.site}) {
        EXPECT_EQ(address.rfind("https://", 0), 0U) << address;
    }
    ::setenv("COILIX_UPDATE_URL", "https://staging.example/coilix/", 1);
    ::setenv("COILIX_FEEDBACK_URL", "", 1);
    const OnlineAddresses chosen = configuredAddresses();
    for (const char* name : names) ::unsetenv(name);
    EXPECT_EQ(chosen.update, "https://staging.example/coilix/");
    EXPECT_EQ(chosen.feedback, "");
    EXPECT_EQ(chosen.wiki, builtIn.wiki);
    EXPECT_EQ(chosen.site, builtIn.site);
}

// Catches a download that puts an error page, a broken transfer or an oversized body where the
// last good file was, that skips the pause after a request, or that loses count of the bytes,
// as a count that keeps only the last piece of a file arriving in several does.
TEST(DownloadTest, OnlyAWholeSuccessfulDownloadReplacesTheFile) {
    fake::FakeNetwork network;
    fake::TempFolder folder;
    Files files(folder.path());
    std::atomic<std::int64_t> received{0};
    std::vector<int> pauses;
    Downloader downloader(network, files, "coilix", received,
                          [&](int milliseconds) { pauses.push_back(milliseconds); });
    const std::string site = "https://site.example/";
    network.answers[site + "Lastversion.txt"] = {true, "1.2.3.2\r\n"};
    network.answers[site + "Broken.txt"] = {false, "<html>error page</html>"};
    network.answers[site + "Big.txt"] = {true, std::string(3000, 'x')};

    EXPECT_TRUE(downloader.downloadFile(site + "Lastversion.txt", "Lastversion.txt"));
    EXPECT_EQ(files.read("Lastversion.txt"), bytesOf("1.2.3.2\r\n"));
    EXPECT_EQ(received.load(), 9);
    // 3000 bytes arrive in three pieces, all of them counted.
    EXPECT_TRUE(downloader.downloadFile(site + "Big.txt", "Big.txt"));
    EXPECT_EQ(received.load(), 9 + 3000);

    files.write("License.txt", bytesOf("yesterday's"));
    const struct {
        const char* what;
        std::string url;
        std::size_t limit;
    } failures[] = {
        {"an error status", site + "Broken.txt", Files::kReadLimit},
        {"no answer", site + "Missing.txt", Files::kReadLimit},
        {"a body over the limit", site + "Big.txt", 2048},
    };
    for (const auto& failure : failures) {
        EXPECT_FALSE(downloader.downloadFile(failure.url, "License.txt", failure.limit))
            << failure.what;
        EXPECT_EQ(files.read("License.txt"), bytesOf("yesterday's")) << failure.what;
    }
    EXPECT_EQ(pauses, std::vector<int>(5, 5000));
    EXPECT_EQ(network.agents.front(), "coilix");

    // A body over the limit, or only announced so, is not taken in whole before it is refused.
    network.answers[site + "Huge.txt"] = {true, std::string(64 * 1024, 'x'), std::int64_t{2} << 30};
    for (const std::string& url : {site + "Big.txt", site + "Huge.txt"}) {
        EXPECT_FALSE(downloader.downloadFile(url, "License.txt", 2048)) << url;
        EXPECT_LE(network.delivered[url], 2048u) << url;
    }
    EXPECT_EQ(network.delivered[site + "Huge.txt"], 0u) << "refused by its announced length";
}

// The update check against a site and a form answered from a table.
struct CheckRun {
    CheckRun() {
        site("Lastversion.txt", "1.2.3.2\r\n");
        site("Whatsnew_EN.txt", "New snake\r\nFaster menus\r\n");
        site("Whatsnew_RU.txt", "\xCD\xEE\xE2\xE0\xFF \xE7\xEC\xE5\xFF\r\n");  // "Новая змея"
        site("License_EN.txt", "Agreement\r\n");
        site("License_RU.txt", "\xD1\xEE\xE3\xEB\xE0\xF8\xE5\xED\xE8\xE5\r\n");
        site("Appsize.txt", "1048576\r\n");
        input.startTime = SystemTime{2026, 12, 2, 10, 14, 5, 6, 7};
        input.lastReportDate = SystemTime{2026, 11, 0, 3, 0, 0, 0, 0};
        input.installId = "2026.11.3.9.0.0.0.10.0.0.7";
        input.statistics.gamesPlayed = 4;
        input.unlockedCount = 2;
        input.screenWidth = 1366;
        input.screenHeight = 768;
    }
    void site(const std::string& file, const std::string& body, bool ok = true) {
        network.answers[kSite + file] = {ok, body};
    }
    void run() {
        UpdateCheck check(downloader, network, files, OnlineAddresses{kSite, kForm, "", ""},
                          "1.2.3.1", "coilix");
        check.run(
            [this] { return input; },
            UpdateCheckEvents{[this](std::vector<std::string> lines) { notes = std::move(lines); },
                              [this](std::int64_t n) { size = n; },
                              [this](const SystemTime& date, const std::string& id) {
                                  reportDate = date;
                                  reportId = id;
                              },
                              [this](const std::string& offered) { version = offered; }});
    }
    // The requests that went to the form.
    std::vector<std::string> formRequests() const {
        std::vector<std::string> out;
        for (const std::string& url : network.asked) {
            if (url.rfind(kForm, 0) == 0) out.push_back(url);
        }
        return out;
    }

    static inline const std::string kSite = "https://site.example/";
    static inline const std::string kForm = "https://form.example/formResponse";
    fake::FakeNetwork network;
    fake::TempFolder folder;
    Files files{folder.path()};
    std::atomic<std::int64_t> received{0};
    Downloader downloader{network, files, "coilix", received, [](int) {}};
    UpdateCheckInput input;
    std::optional<std::vector<std::string>> notes;
    std::optional<std::int64_t> size;
    std::optional<SystemTime> reportDate;
    std::string reportId;
    std::string version;  // the version offered
};

class UpdateCheckTest : public ::testing::Test, public CheckRun {};

// Catches an offer made for the program's own version, notes in the wrong language, or files
// left behind or lost: only License.txt stays in the data folder.
TEST_F(UpdateCheckTest, AnotherVersionBringsItsNotesInThePlayersLanguage) {
    input.language = Language::Russian;
    run();
    ASSERT_TRUE(notes);
    EXPECT_EQ(*notes, std::vector<std::string>{"Новая змея"});
    EXPECT_EQ(size, 1048576);
    EXPECT_EQ(files.read("License.txt"), bytesOf("\xD1\xEE\xE3\xEB\xE0\xF8\xE5\xED\xE8\xE5\r\n"));
    for (const char* gone : {"Lastversion.txt", "Whatsnew.txt", "Appsize.txt"}) {
        EXPECT_FALSE(files.exists(gone)) << gone;
    }
    // In this order, and nothing that would be loaded as code: TLS comes from the system.
    std::vector<std::string> fromSite;
    for (const std::string& url : network.asked) {
        if (url.starts_with(kSite)) fromSite.push_back(url.substr(kSite.size()));
    }
    EXPECT_EQ(fromSite, (std::vector<std::string>{"Lastversion.txt", "Whatsnew_RU.txt",
                                                  "License_RU.txt", "Appsize.txt"}));

    CheckRun same;
    same.site("Lastversion.txt", "1.2.3.1\r\n");
    same.run();
    EXPECT_FALSE(same.notes) << "no offer for the program's own version";
    EXPECT_EQ(same.size, 1048576);
    EXPECT_TRUE(same.files.exists("License.txt"));
    EXPECT_FALSE(same.files.exists("Lastversion.txt"));
}

// Catches a report sent when none is due or not sent when one is, or the wrong kind: the usage
// report after a report on 3 November and a start on 10 December, none after a report six days
// before the start, and the installation report with a new identifier on a first run.
TEST_F(UpdateCheckTest, TheReportFallsDueAWeekAfterTheLast) {
    run();
    ASSERT_EQ(formRequests().size(), 1U);
    EXPECT_EQ(formRequests()[0].rfind(kForm + "?entry.750461711=Coilix(report)", 0), 0U);
    EXPECT_NE(formRequests()[0].find("Games4"), std::string::npos);
    EXPECT_EQ(reportDate, input.startTime);
    EXPECT_EQ(reportId, input.installId);

    CheckRun notDue;
    notDue.input.lastReportDate = SystemTime{2026, 12, 5, 4, 9, 0, 0, 0};
    notDue.run();
    EXPECT_TRUE(notDue.formRequests().empty());
    EXPECT_FALSE(notDue.reportDate);

    CheckRun first;
    first.input.lastReportDate = SystemTime{};
    first.input.installId.clear();
    first.input.firstRun = true;
    first.input.localAddress = "192.168.1.5";
    first.run();
    ASSERT_EQ(first.formRequests().size(), 1U);
    EXPECT_EQ(first.formRequests()[0],
              kForm +
                  "?entry.750461711=Coilix(installation)&entry.2078020227=UserID"
                  "2026.12.10.14.5.6.7.192.168.1.5Version1.2.3.1Screen1366x768&submit=Submit");
    EXPECT_EQ(first.reportId, "2026.12.10.14.5.6.7.192.168.1.5");
}

// Catches a check that goes on after a failed step: an error status for the version, or a size
// that is not a number, ends it before anything is offered or reported.
TEST_F(UpdateCheckTest, AFailedStepEndsTheCheckQuietly) {
    CheckRun noVersion;
    noVersion.site("Lastversion.txt", "<html>error page</html>", false);
    noVersion.run();
    EXPECT_FALSE(noVersion.notes);
    EXPECT_FALSE(noVersion.size);
    EXPECT_TRUE(noVersion.formRequests().empty());
    EXPECT_FALSE(noVersion.files.exists("Lastversion.txt"));

    site("Appsize.txt", "about a megabyte\r\n");
    run();
    EXPECT_TRUE(notes);
    EXPECT_FALSE(size);
    EXPECT_TRUE(formRequests().empty());

    // A version file announced as two gigabytes is refused before any of it arrives.
    CheckRun hugeVersion;
    hugeVersion.network.answers[kSite + "Lastversion.txt"].announcedLength = std::int64_t{2} << 30;
    hugeVersion.run();
    EXPECT_FALSE(hugeVersion.notes);
    EXPECT_EQ(hugeVersion.network.delivered[kSite + "Lastversion.txt"], 0u);
}

// Catches notes refused or read whole for being long: the first 100 lines are offered, and the
// transfer stops once they are in, whatever length the server announces.
TEST_F(UpdateCheckTest, LongNotesOfferTheirFirstHundredLines) {
    std::string lines;
    for (int i = 1; i <= 200000; ++i) lines += "line " + std::to_string(i) + "\r\n";
    const struct {
        const char* what;
        std::string body;
        std::int64_t announced;
    } cases[] = {
        {"200 000 lines", lines, -1},
        {"200 000 lines, announced", lines, static_cast<std::int64_t>(lines.size())},
        {"one line of a megabyte", std::string(1 << 20, 'x') + "\r\nend\r\n", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRun check;
        check.network.answers[kSite + "Whatsnew_EN.txt"] = {true, c.body, c.announced};
        check.run();
        ASSERT_TRUE(check.notes);
        EXPECT_EQ(check.version, "1.2.3.2");
        EXPECT_LE(check.network.delivered[kSite + "Whatsnew_EN.txt"], 64u * 1024);
        if (c.body == lines) {
            ASSERT_EQ(check.notes->size(), 100u);
            EXPECT_EQ(check.notes->front(), "line 1");
            EXPECT_EQ(check.notes->back(), "line 100");
        } else {
            ASSERT_EQ(check.notes->size(), 1u);
            EXPECT_EQ(check.notes->front().size(), 64u * 1024) << "the first 64 KB of the line";
        }
        EXPECT_EQ(check.size, 1048576) << "the check goes on";
    }
}

}  // namespace
}  // namespace coilix
