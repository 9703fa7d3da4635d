// Settings.bin: the record's bytes, the defaults and damaged files.

#include <gtest/gtest.h>

#include "settings/settings_file.h"
#include "tests/support/program_fixture.h"

namespace coilix::testing {
namespace {

// A hand-made Settings.bin: every field of the first record set to a value that shows its offset
// and width; the second record with a few fields.
std::vector<std::uint8_t> handMadeSettings() {
    std::vector<std::uint8_t> b(200, 0);
    // Neighbouring flags differ, so a flag read one byte off gets the wrong value: autopilot1 at 0
    // must be 0, autopilot2 at 1 must be 1.
    for (int i = 0; i < 11; ++i) b[i] = static_cast<std::uint8_t>(i % 2);  // flags 0..10
    // Nonzero on purpose: the write-back test compares all 200 bytes, so this byte has to survive
    // loading and saving too.
    b[11] = 0x77;                                                          // not significant
    // Low byte first: 0xF4 + 0x01 * 256 = 244 + 256 = 500.
    b[12] = 0xF4, b[13] = 0x01;                                            // speedDelay 500
    b[16] = 1;                                                             // cursorsOn
    b[20] = 2;                                                             // language Russian
    b[24] = 0x10, b[25] = 0x27;                                            // gameSeconds 10000
    // The set bit in the third byte shows the width: a 16-bit read would give 1 instead of 65537.
    b[28] = 0x01, b[29] = 0x00, b[30] = 0x01;                              // gameDistance 65537
    b[32] = 0xEA, b[33] = 0x07;                                            // year 2026
    b[34] = 12, b[36] = 2, b[38] = 15, b[40] = 10, b[42] = 30, b[44] = 5;
    b[46] = 0xE7, b[47] = 0x03;                        // 999 ms
    // The length byte comes first, then room for 50 characters at 49..98, which puts ratingSent at
    // 99.
    b[48] = 3, b[49] = 'a', b[50] = 'b', b[51] = 'c';  // installId "abc"
    b[99] = 1;                                         // ratingSent
    // The second record has the same layout, 100 bytes further on.
    b[100 + 3] = 1;                                    // saved passWalls
    b[100 + 12] = 0x0A;                                // saved speedDelay 10
    b[100 + 24] = 42;                                  // saved gameSeconds
    return b;
}

TEST(SettingsFile, ReadsEveryFieldAtItsOffsetAndWritesTheSameBytes) {
    fake::TempFolder folder;
    Files files(folder.path());
    const auto bytes = handMadeSettings();
    files.write(kSettingsFile, bytes);

    const SettingsState state = loadSettings(files);
    const TSettings& s = state.settings;
    EXPECT_EQ(s.autopilot1, 0);
    EXPECT_EQ(s.autopilot2, 1);
    EXPECT_EQ(s.superWins, 1);
    EXPECT_EQ(s.soundOn, 0);
    EXPECT_EQ(s.speedDelay, 500);
    EXPECT_EQ(s.cursorsOn, 1);
    EXPECT_EQ(s.language, Language::Russian);
    EXPECT_EQ(s.gameSeconds, 10000);
    EXPECT_EQ(s.gameDistance, 65537);
    EXPECT_EQ(s.lastReportDate, (SystemTime{2026, 12, 2, 15, 10, 30, 5, 999}));
    EXPECT_EQ(s.installId, "abc");
    EXPECT_EQ(s.ratingSent, 1);
    EXPECT_EQ(state.savedSettings.passWalls, 1);
    EXPECT_EQ(state.savedSettings.speedDelay, 10);
    EXPECT_EQ(state.savedSettings.gameSeconds, 42);

    // Without this, a saveSettings that wrote nothing would still pass, since the hand-made file
    // would be read back.
    files.remove(kSettingsFile);
    saveSettings(files, state);
    EXPECT_EQ(files.read(kSettingsFile), bytes);
}

// Catches a record taken from a file too short to hold it: the first needs 100 bytes, the second
// all 200, and each falls back on its own.
TEST(SettingsFile, DamagedFilesFallBackSafely) {
    fake::TempFolder folder;
    Files files(folder.path());
    const TSettings defaults = defaultSettings();
    EXPECT_EQ(defaults.speedDelay, 500);
    EXPECT_EQ(defaults.cursorsOn, 1);
    EXPECT_EQ(defaults.language, Language::English);
    EXPECT_EQ(defaults.soundOn, 0);

    EXPECT_EQ(loadSettings(files).settings, defaults) << "no file";

    auto bytes = handMadeSettings();
    struct Case {
        std::size_t size;
        bool firstRead, secondRead;
    } cases[] = {{0, false, false},  {99, false, false}, {100, true, false},
                 {150, true, false}, {199, true, false}, {260, true, true}};
    for (const Case& c : cases) {
        auto cut = bytes;
        cut.resize(c.size, 0xAB);
        files.write(kSettingsFile, cut);
        const SettingsState state = loadSettings(files);
        EXPECT_EQ(state.settings.language, c.firstRead ? Language::Russian : Language::English)
            << c.size << " bytes";
        // An unread second record is left zeroed, not set to the defaults, whose speedDelay would
        // be 500.
        EXPECT_EQ(state.savedSettings.speedDelay, c.secondRead ? 10 : 0) << c.size << " bytes";
    }
}

TEST(SettingsFile, AnOverlongInstallIdReadsAsItsCapacity) {
    auto bytes = handMadeSettings();
    // A length byte can claim more than the 50 characters the field holds; the text must stop
    // there and not run on into ratingSent.
    bytes[48] = 255;
    const TSettings s = decodeSettings(std::span(bytes).first(100));
    EXPECT_EQ(s.installId.size(), 50u);
    EXPECT_EQ(s.ratingSent, 1) << "the next field is still read from its own offset";
}

class SettingsProgramTest : public ProgramTest {};

// Guards the file the program leaves: 200 bytes, the defaults at their offsets on a fresh start.
TEST_F(SettingsProgramTest, ClosingAFreshProgramWritesTheDefaults) {
    closeWindow(form);
    const auto bytes = fake.files.read(kSettingsFile);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 200u);
    // The second record stays all zero on a fresh start.
    std::vector<std::uint8_t> expected(200, 0);
    // speedDelay 500, cursorsOn 1 and language 1, English.
    expected[12] = 0xF4, expected[13] = 0x01, expected[16] = 1, expected[20] = 1;
    EXPECT_EQ(*bytes, expected);
    EXPECT_FALSE(form.runningClock.timeLineTimer().enabled());
}

// Guards the round trip of cheat flags and the language through a restart.
TEST_F(SettingsProgramTest, SettingsSurviveARestart) {
    form.settings.passWalls = 1;
    form.settings.language = Language::Russian;
    closeWindow(form);
    // The second program runs on the same fake platform, so it loads the file the first one wrote
    // on closing.
    WholeProgram next(fake.platform);
    startUp(next);
    EXPECT_EQ(next.settings.passWalls, 1);
    // The caption shows that the loaded language is put to use, not just stored.
    EXPECT_EQ(fake.window.caption, "Коиликс");
}

TEST_F(SettingsProgramTest, AnUnknownLanguageShowsEnglish) {
    form.settings.language = Language{7};
    closeWindow(form);
    WholeProgram next(fake.platform);
    startUp(next);
    // The odd value passes through saving and loading unchanged; only the choice of texts falls
    // back to English.
    EXPECT_EQ(next.settings.language, Language{7});
    EXPECT_EQ(fake.window.caption, "Coilix");
}

}  // namespace
}  // namespace coilix::testing
