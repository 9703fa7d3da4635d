// The text resource and its loader.

#include <gtest/gtest.h>

#include <string>

#include "platform/fake/fake_resources.h"
#include "text/text_table.h"

namespace coilix {
namespace {

// Builds the loader's input: each code unit becomes two bytes, low byte first, after an optional
// FF FE mark. Units are copied unchecked, so a test can pass in half of a surrogate pair.
std::vector<std::uint8_t> utf16(const std::u16string& text, bool bom = true) {
    std::vector<std::uint8_t> bytes;
    if (bom) bytes = {0xFF, 0xFE};
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

// The table is filled with its own strings, so it can be returned after the resources are gone.
TextTable programTexts() {
    fake::FakeResources resources;
    TextTable table;
    table.load(resources.text("Title"));
    return table;
}

TEST(TextTable, ProgramTextsReadAsWritten) {
    const TextTable t = programTexts();
    EXPECT_EQ(t.text(Language::English, 1), "Coilix")
        << "the byte-order mark is not part of line 1";
    EXPECT_EQ(t.text(Language::Russian, 1), "Коиликс");
    EXPECT_EQ(t.text(Language::English, 130), "YOU WIN");
    EXPECT_EQ(t.text(Language::Russian, 130), "ВЫ ВЫИГРАЛИ");
    EXPECT_EQ(t.text(Language::English, 28), "Time in game: ");
    EXPECT_EQ(t.text(Language::Russian, 28), "Времени в игре:");
    EXPECT_EQ(t.text(Language::English, 29), "Games played: ");
    EXPECT_EQ(t.text(Language::English, 87), "←↑↓→ - choice of direction");
    EXPECT_EQ(t.text(Language::Russian, 94), "\"Н\"- открыть настройки");
    EXPECT_EQ(t.text(Language::English, 139), "Change language");
    EXPECT_EQ(t.text(Language::English, 140), "The new version could not be installed.");
    EXPECT_EQ(t.text(Language::Russian, 141), "Программа не изменена.");
    EXPECT_EQ(t.text(Language::Russian, 142), "Не удалось отправить сообщение.");
    for (Language language : {Language::English, Language::Russian}) {
        EXPECT_EQ(t.text(language, 143), "");
        EXPECT_EQ(t.text(language, 144), "");
        EXPECT_EQ(t.text(language, 1000), "");
        EXPECT_EQ(t.text(language, 1001), "");
        for (int line = 1; line <= 142; ++line) {
            EXPECT_FALSE(t.text(language, line).empty()) << "line " << line;
        }
    }
    // 0 and 3 lie just outside the two declared values, 1 and 2.
    EXPECT_EQ(t.text(Language{0}, 126), "SCORE:") << "an unknown language reads English";
    EXPECT_EQ(t.text(Language{3}, 126), "SCORE:");
}

// Guards the resource's own format: UTF-16 LE with the mark, CR LF between 142 lines and none
// after the last, every fifth line numbered, line 130's extra backslash.
TEST(TextTable, ResourceKeepsItsFormat) {
    fake::FakeResources resources;
    const auto bytes = resources.text("Title");
    // Ends the test on a shorter resource, since the indexing and subspan(2) below need two bytes.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    std::string text = utf16leToUtf8(std::span(bytes).subspan(2));
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const auto end = text.find("\r\n", start);
        // On the last line `end` is npos; the count is then far too large and substr stops at the
        // end of the text.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 142u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string& line = lines[i];
        // Splitting takes only the CR LF pair, so a lone LF would still be inside a line.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        // The marker is what follows the second backslash. With fewer than two, npos + 1 wraps to
        // 0 and the whole line is taken as the marker.
        const std::string marker = line.substr(line.find('\\', line.find('\\') + 1) + 1);
        const std::string expected = n == 1 || n % 5 == 0 ? std::to_string(n) : "";
        EXPECT_EQ(marker, n == 130 ? expected + "\\" : expected) << "line " << n;
    }
}

// Each line of the input is one case: both fields, no backslash, one backslash, two empty fields,
// surplus backslashes, and spaces that must be kept.
TEST(TextTable, LoaderSplitsAtTheFirstTwoBackslashes) {
    TextTable t;
    t.load(utf16(
        u"one\\один\\5\r\nno backslash\r\nonly\\\r\n\\\\\r\nextra\\a\\b\\c\r\ntrail \\ x \\"));
    EXPECT_EQ(t.text(Language::English, 1), "one");
    EXPECT_EQ(t.text(Language::Russian, 1), "один");
    // Without a backslash the line gives no text at all, not even an English one.
    EXPECT_EQ(t.text(Language::English, 2), "");
    EXPECT_EQ(t.text(Language::Russian, 2), "");
    EXPECT_EQ(t.text(Language::English, 3), "only");
    EXPECT_EQ(t.text(Language::Russian, 3), "");
    EXPECT_EQ(t.text(Language::English, 4), "");
    EXPECT_EQ(t.text(Language::Russian, 4), "");
    EXPECT_EQ(t.text(Language::Russian, 5), "a");
    EXPECT_EQ(t.text(Language::English, 6), "trail ");
    EXPECT_EQ(t.text(Language::Russian, 6), " x ");
    EXPECT_EQ(t.text(Language::English, 7), "");
}

TEST(TextTable, LoaderToleratesDamagedText) {
    TextTable t;
    std::u16string many;
    // 1005 lines are five more than the table has slots, so loading must stop at the last slot.
    for (int i = 0; i < 1005; ++i) many += u"e\\r\\\r\n";
    t.load(utf16(many, false));
    EXPECT_EQ(t.text(Language::English, 1), "e") << "no byte-order mark";
    EXPECT_EQ(t.text(Language::English, 1000), "e");

    // The high surrogate is followed by a backslash instead of its low half; that backslash must
    // still end the field.
    auto odd = utf16(u"a\\\xD800\\");
    // Half a code unit at the end, which the conversion has to leave out.
    odd.push_back(0x41);
    t.load(odd);
    EXPECT_EQ(t.text(Language::English, 1), "a");
    EXPECT_EQ(t.text(Language::Russian, 1), "\xEF\xBF\xBD") << "a lone surrogate reads as U+FFFD";
}

}  // namespace
}  // namespace coilix
