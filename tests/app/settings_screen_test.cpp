// The settings screen: its drawing, the speed buttons and their limits, the switches, and what
// the pointer shows over them.

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/keys.h"
#include "tests/support/navigator_fixture.h"

namespace coilix::testing {
namespace {

using fake::DrawOp;

// Points inside the controls of the 600 x 600 layout.
constexpr Point kSlowerBy10{120, 120}, kFasterBy10{220, 120};
constexpr Point kSlowerBy1{120, 180}, kFasterBy1{220, 180};
constexpr Point kSoundSwitch{120, 320}, kCursorsSwitch{120, 400}, kLanguageSwitch{120, 480};

const char* const kTooltip = "Unavailable while playing";

class SettingsScreenTest : public NavigatorTest {
  protected:
    void click(Point at) { navigator.press(at.x, at.y); }
    void move(Point at) { navigator.hover(at.x, at.y); }
    // The settings screen opened with Y from the main menu or the pause screen.
    void openSettings() {
        press('Y');
        ASSERT_EQ(navigator.state().screen, Screen::Settings);
        fake.canvas.clear();
    }
    void pauseAGame() {
        press('B');
        press(key::Space);
        ASSERT_EQ(game().gameState, GameState::Paused);
    }
    // The speed value drawn between the speed buttons, if any.
    std::optional<std::string> shownSpeed() const {
        for (const DrawOp& op : fake.canvas.ops) {
            if (op.kind == DrawOp::Text && op.y == 135 && op.x > 140 && op.x < 200) return op.text;
        }
        return std::nullopt;
    }
    // Which half of each switch is black: true for the left one, in the order sound, cursors,
    // language; a switch without a black half reads as nothing.
    std::vector<std::optional<bool>> blackHalves() const {
        std::vector<std::optional<bool>> halves;
        for (int top : {300, 380, 460}) {
            std::optional<bool> left;
            for (const DrawOp& op : fake.canvas.opsOf(DrawOp::Rectangle)) {
                if (op.y != top || op.brushColor != kBlack || op.brushClear) continue;
                if (std::tuple{op.x, op.right, op.bottom} == std::tuple{100, 170, top + 40}) {
                    left = true;
                }
                if (std::tuple{op.x, op.right, op.bottom} == std::tuple{170, 240, top + 40}) {
                    left = false;
                }
            }
            halves.push_back(left);
        }
        return halves;
    }
    std::size_t indexOf(const std::vector<DrawOp>& ops, DrawOp::Kind kind, int x, int y) const {
        for (std::size_t i = 0; i < ops.size(); ++i) {
            if (ops[i].kind == kind && ops[i].x == x && ops[i].y == y) return i;
        }
        ADD_FAILURE() << "no drawing of kind " << kind << " at (" << x << ", " << y << ")";
        return ops.size();
    }
};

// Catches any text, box, arrow or fill of the screen moved, resized, recoloured or drawn in the
// wrong order against the worked 600 x 600 layout with the default settings (a character on the
// fake canvas is half its font size wide).
TEST_F(SettingsScreenTest, DrawingMatchesTheWorkedValuesAt600) {
    press('Y');
    EXPECT_EQ(navigator.state().screen, Screen::Settings);
    fake.canvas.clear();
    screens.settings.paint();
    const std::vector<DrawOp>& ops = fake.canvas.ops;

    using TextAt = std::tuple<std::string, int, int, int, Color>;  // text, x, y, size, colour
    std::vector<TextAt> texts;
    for (const DrawOp& op : fake.canvas.opsOf(DrawOp::Text)) {
        texts.emplace_back(op.text, op.x, op.y, op.fontSize, op.fontColor);
    }
    std::vector<TextAt> expected = {
        {"SETTINGS", 260, 10, 20, kBlack}, {"Speed", 30, 135, 17, kBlack},
        {"50", 162, 135, 17, kBlack},      {"(from 0 to 100)", 390, 135, 17, kBlack},
        {"-10+", 254, 105, 17, kBlack},    {"-1+", 258, 165, 17, kBlack},
        {"Sound", 30, 305, 17, kBlack},    {"Cursors", 22, 385, 17, kBlack},
        {"Language", 18, 465, 17, kBlack}, {"ON", 127, 305, 17, kWhite},
        {"OFF", 193, 305, 17, kWhite},     {"ON", 127, 385, 17, kWhite},
        {"OFF", 193, 385, 17, kWhite},     {"EN", 127, 465, 17, kWhite},
        {"RU", 197, 465, 17, kWhite},
    };
    std::sort(texts.begin(), texts.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected);
    for (const DrawOp& op : fake.canvas.opsOf(DrawOp::Text)) {
        if (op.fontColor == kWhite) {
            EXPECT_TRUE(op.brushClear) << op.text << " on a clear brush";
        }
    }

    // The four speed buttons in pen width 2, each closed arrow within its button.
    std::vector<std::tuple<int, int, int, int>> buttons;
    for (const DrawOp& op : fake.canvas.opsOf(DrawOp::Rectangle)) {
        if (op.bottom <= 200 && op.y >= 100) {
            buttons.emplace_back(op.x, op.y, op.right, op.bottom);
            EXPECT_EQ(op.penWidth, 2);
        }
    }
    EXPECT_EQ(buttons, (std::vector<std::tuple<int, int, int, int>>{{100, 100, 140, 140},
                                                                    {200, 100, 240, 140},
                                                                    {100, 160, 140, 200},
                                                                    {200, 160, 240, 200}}));
    std::vector<std::vector<Point>> arrows;
    for (const DrawOp& op : fake.canvas.opsOf(DrawOp::Polyline)) arrows.push_back(op.points);
    std::vector<std::vector<Point>> expectedArrows = {
        {{135, 105}, {105, 120}, {135, 135}, {135, 105}},
        {{205, 105}, {235, 120}, {205, 135}, {205, 105}},
        {{135, 165}, {105, 180}, {135, 195}, {135, 165}},
        {{205, 165}, {235, 180}, {205, 195}, {205, 165}},
    };
    auto byFirstPoint = [](const std::vector<Point>& a, const std::vector<Point>& b) {
        return std::pair{a[0].y, a[0].x} < std::pair{b[0].y, b[0].x};
    };
    std::sort(arrows.begin(), arrows.end(), byFirstPoint);
    EXPECT_EQ(arrows, expectedArrows);

    // Then the arrows are filled black, after every outline is drawn.
    std::vector<std::tuple<int, int, Color, Color, bool>> fills;
    for (const DrawOp& op : fake.canvas.opsOf(DrawOp::FloodFill)) {
        fills.emplace_back(op.x, op.y, op.brushColor, op.border, op.brushClear);
    }
    EXPECT_EQ(fills, (std::vector<std::tuple<int, int, Color, Color, bool>>{
                         {225, 120, kBlack, kBlack, false},
                         {120, 120, kBlack, kBlack, false},
                         {225, 180, kBlack, kBlack, false},
                         {120, 180, kBlack, kBlack, false}}));
    std::size_t lastOutline = 0, firstFill = ops.size();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == DrawOp::Polyline) lastOutline = i;
        if (ops[i].kind == DrawOp::FloodFill) firstFill = std::min(firstFill, i);
    }
    EXPECT_LT(lastOutline, firstFill);

    // The switches: a white box, then its black half over it, then the labels over that.
    // "OFF" and "RU" are centred in the right half: 24 and 16 pixels wide.
    for (auto [top, rightLabel] : {std::pair{300, 193}, std::pair{380, 193}, std::pair{460, 197}}) {
        const std::size_t box = indexOf(ops, DrawOp::Rectangle, 100, top);
        ASSERT_LT(box, ops.size());
        EXPECT_EQ((std::tuple{ops[box].right, ops[box].bottom, ops[box].brushColor}),
                  (std::tuple{240, top + 40, kWhite}));
        std::size_t black = ops.size();
        for (std::size_t i = box + 1; i < ops.size(); ++i) {
            if (ops[i].kind == DrawOp::Rectangle && ops[i].y == top) black = i;
        }
        ASSERT_LT(black, ops.size()) << "no black half after the switch at " << top;
        EXPECT_LT(black, indexOf(ops, DrawOp::Text, 127, top + 5));
        EXPECT_LT(black, indexOf(ops, DrawOp::Text, rightLabel, top + 5));
    }
    // Defaults: sound off, custom cursors on, English.
    EXPECT_EQ(blackHalves(), (std::vector<std::optional<bool>>{false, true, true}));

    EXPECT_EQ(fake.canvas.penWidth(), 1);
    EXPECT_EQ(fake.canvas.brushColor(), kWhite);
    EXPECT_FALSE(fake.canvas.brushClear());
    EXPECT_EQ(fake.canvas.fontColor(), kBlack);
}

// Catches a switch that reads its flag as exactly 1 (a flag byte of 2 is on), or one switch
// drawn from another's flag.
TEST_F(SettingsScreenTest, EachSwitchShowsItsOwnFlag) {
    struct Case {
        std::uint8_t soundOn, cursorsOn;
        Language language;
        std::vector<std::optional<bool>> leftBlack;  // sound, cursors, language
    } cases[] = {
        {2, 0, Language::Russian, {true, false, false}},
        {1, 2, Language::English, {true, true, true}},
        {0, 0, Language::Russian, {false, false, false}},
    };
    for (const Case& c : cases) {
        settings.soundOn = c.soundOn;
        settings.cursorsOn = c.cursorsOn;
        settings.language = c.language;
        fake.canvas.clear();
        screens.settings.paint();
        EXPECT_EQ(blackHalves(), c.leftBlack)
            << int{c.soundOn} << "/" << int{c.cursorsOn} << "/" << static_cast<int>(c.language);
    }
    EXPECT_TRUE(fake.canvas.findText("НАСТРОЙКИ"));
    EXPECT_TRUE(fake.canvas.findText("RU"));
}

// Catches a speed limit moved by one step, a button wired to the wrong change, or a refused
// press that changes the speed all the same: each row is one press on a button of the screen.
TEST_F(SettingsScreenTest, SpeedButtonsStopAtTheLimits) {
    openSettings();
    struct Case {
        std::int32_t start;
        Point button;
        std::int32_t expected;
    } cases[] = {
        {500, kFasterBy10, 400},  {100, kFasterBy10, 0},    {90, kFasterBy10, 90},
        {0, kFasterBy10, 0},      {10, kFasterBy1, 0},      {0, kFasterBy1, 0},
        {500, kSlowerBy1, 510},   {510, kSlowerBy10, 610},  {810, kSlowerBy10, 910},
        {900, kSlowerBy10, 1000}, {910, kSlowerBy10, 910},  {910, kSlowerBy1, 920},
        {990, kSlowerBy1, 1000},  {1000, kSlowerBy1, 1000},
    };
    for (const Case& c : cases) {
        settings.speedDelay = c.start;
        fake.canvas.clear();
        click(c.button);
        EXPECT_EQ(settings.speedDelay, c.expected)
            << "from " << c.start << " at (" << c.button.x << ", " << c.button.y << ")";
        EXPECT_EQ(shownSpeed(), std::to_string((1000 - c.expected) / 10)) << "from " << c.start;
    }

    // From the default speed 50: five presses on +10 reach 100, a sixth does nothing.
    settings.speedDelay = 500;
    for (int i = 0; i < 6; ++i) click(kFasterBy10);
    EXPECT_EQ(settings.speedDelay, 0);
}

// Catches the speed buttons working in a paused game without the cheat that allows it, the
// cheat read as exactly 1, or the switches blocked with the speed.
TEST_F(SettingsScreenTest, APausedGameChangesTheSpeedOnlyWithTheCheat) {
    pauseAGame();
    openSettings();
    struct Case {
        std::uint8_t pauseSpeedChange;
        std::int32_t expected;
    } cases[] = {{0, 500}, {1, 390}, {2, 390}};
    for (const Case& c : cases) {
        settings.pauseSpeedChange = c.pauseSpeedChange;
        settings.speedDelay = 500;
        click(kFasterBy10);
        click(kFasterBy1);
        click(kFasterBy1);
        click(kSlowerBy1);
        EXPECT_EQ(settings.speedDelay, c.expected) << int{c.pauseSpeedChange};
    }

    settings.pauseSpeedChange = 0;
    click(kSoundSwitch);
    click(kCursorsSwitch);
    click(kLanguageSwitch);
    EXPECT_EQ(settings.soundOn, 1);
    EXPECT_EQ(settings.cursorsOn, 0);
    EXPECT_EQ(settings.language, Language::Russian);
    EXPECT_EQ(game().gameState, GameState::Paused);
}

// Catches a switch that misses its box (or takes a press on its edge), turns a flag byte of 2
// on instead of off, or a press that does not restore the caption in the chosen language and
// repaint the screen with the MENU tab on top.
TEST_F(SettingsScreenTest, APressOnASwitchFlipsItAndRepaints) {
    openSettings();
    struct Flags {
        std::uint8_t soundOn, cursorsOn;
        Language language;
        bool operator==(const Flags&) const = default;
    };
    constexpr Language kEn = Language::English, kRu = Language::Russian;
    struct Case {
        Point at;
        Flags before, after;
    } cases[] = {
        {kSoundSwitch, {0, 1, kEn}, {1, 1, kEn}},
        {kSoundSwitch, {1, 1, kEn}, {0, 1, kEn}},
        {kSoundSwitch, {2, 1, kEn}, {0, 1, kEn}},
        {kCursorsSwitch, {0, 1, kEn}, {0, 0, kEn}},
        {kCursorsSwitch, {0, 0, kEn}, {0, 1, kEn}},
        {kCursorsSwitch, {0, 2, kEn}, {0, 0, kEn}},
        {kLanguageSwitch, {0, 1, kEn}, {0, 1, kRu}},
        {kLanguageSwitch, {0, 1, kRu}, {0, 1, kEn}},
        {{170, 320}, {0, 1, kEn}, {1, 1, kEn}},  // on the split: still the switch
        {{101, 301}, {0, 1, kEn}, {1, 1, kEn}},
        {{239, 339}, {0, 1, kEn}, {1, 1, kEn}},
        {{100, 320}, {0, 1, kEn}, {0, 1, kEn}},  // the edges: nothing
        {{240, 320}, {0, 1, kEn}, {0, 1, kEn}},
        {{120, 300}, {0, 1, kEn}, {0, 1, kEn}},
        {{120, 340}, {0, 1, kEn}, {0, 1, kEn}},
        {{120, 360}, {0, 1, kEn}, {0, 1, kEn}},  // between two switches
        {{120, 500}, {0, 1, kRu}, {0, 1, kRu}},
    };
    for (const Case& c : cases) {
        settings.soundOn = c.before.soundOn;
        settings.cursorsOn = c.before.cursorsOn;
        settings.language = c.before.language;
        fake.window.caption.clear();
        fake.canvas.clear();
        click(c.at);
        const TSettings& s = settings;
        EXPECT_EQ((Flags{s.soundOn, s.cursorsOn, s.language}), c.after)
            << "at (" << c.at.x << ", " << c.at.y << ")";
        EXPECT_EQ(fake.window.caption,
                  c.after.language == Language::Russian ? "Коиликс" : "Coilix");
        EXPECT_TRUE(
            fake.canvas.findText(c.after.language == Language::Russian ? "НАСТРОЙКИ" : "SETTINGS"));
        if (c.after.language == Language::English) {
            EXPECT_TRUE(menuTabOnTop());
        } else {
            const std::vector<DrawOp>& ops = fake.canvas.ops;
            ASSERT_GE(ops.size(), 2u);
            EXPECT_EQ(ops[ops.size() - 2].kind, DrawOp::RoundRect);
            EXPECT_EQ(ops.back().text, "МЕНЮ") << "the Russian MENU tab drawn last";
        }
        EXPECT_EQ(navigator.state().screen, Screen::Settings);
    }
}

// Catches the press on the PROGRAMME menu's SETTINGS box also acting on the sound switch that
// lies under the same point of the screen it opens.
TEST_F(SettingsScreenTest, ThePressThatOpensTheScreenFlipsNoSwitch) {
    navigator.press(300, 410);  // PROGRAMME
    ASSERT_EQ(navigator.state().screen, Screen::ProgrammeMenu);
    fake.canvas.clear();
    click(kSoundSwitch);  // inside SETTINGS (100..500, 240..340) and the sound switch
    EXPECT_EQ(navigator.state().screen, Screen::Settings);
    EXPECT_TRUE(fake.canvas.findText("SETTINGS"));
    EXPECT_EQ(settings.soundOn, 0);

    click(kSoundSwitch);  // the same point, now on the screen
    EXPECT_EQ(settings.soundOn, 1);
}

struct HoverCase {
    const char* what;
    std::int32_t speedDelay;
    Point at;
    Cursor cursor;
};

// Catches the hand shown over a speed button whose limit forbids the press, or not shown over
// an allowed button or a switch.
TEST_F(SettingsScreenTest, HoverShowsTheHandOverWhatAPressWouldChange) {
    openSettings();
    const HoverCase cases[] = {
        {"+10 at 50", 500, kFasterBy10, Cursor::Custom2},
        {"+10 at 100", 0, kFasterBy10, Cursor::Custom1},
        {"+1 at 100", 0, kFasterBy1, Cursor::Custom1},
        {"+1 at 99", 10, kFasterBy1, Cursor::Custom2},
        {"-10 at 10", 900, kSlowerBy10, Cursor::Custom2},
        {"-10 at 9", 910, kSlowerBy10, Cursor::Custom1},
        {"-1 at 0", 1000, kSlowerBy1, Cursor::Custom1},
        {"-1 at 1", 990, kSlowerBy1, Cursor::Custom2},
        {"sound switch", 500, kSoundSwitch, Cursor::Custom2},
        {"language switch", 1000, kLanguageSwitch, Cursor::Custom2},
        {"between the buttons", 500, {170, 120}, Cursor::Custom1},
        {"nowhere", 500, {400, 400}, Cursor::Custom1},
    };
    for (const HoverCase& c : cases) {
        settings.speedDelay = c.speedDelay;
        fake.canvas.clear();
        move(c.at);
        EXPECT_EQ(fake.window.cursor, c.cursor) << c.what;
        EXPECT_FALSE(fake.canvas.findText(kTooltip)) << c.what;
    }
}

// Catches the hand, instead of the tooltip, over a speed button in a paused game without the
// cheat; the tooltip misplaced or in other colours; or the switches losing their hand.
TEST_F(SettingsScreenTest, HoverInAPausedGameExplainsTheLockedSpeed) {
    pauseAGame();
    openSettings();
    settings.pauseSpeedChange = 0;
    move(kFasterBy10);
    EXPECT_EQ(fake.window.cursor, Cursor::Custom1);
    ASSERT_FALSE(fake.canvas.ops.empty());
    const DrawOp& tip = fake.canvas.ops.back();
    EXPECT_EQ(tip.text, kTooltip);
    EXPECT_EQ((std::pair{tip.x, tip.y}), (std::pair{220, 120 - tip.fontSize * 4 / 3}));
    EXPECT_EQ(tip.fontColor, kWhite);
    EXPECT_EQ(tip.brushColor, kBlack);
    EXPECT_FALSE(tip.brushClear);
    EXPECT_EQ(fake.canvas.fontColor(), kBlack);
    EXPECT_EQ(fake.canvas.brushColor(), kWhite);

    fake.canvas.clear();
    move(kSoundSwitch);
    EXPECT_EQ(fake.window.cursor, Cursor::Custom2);
    EXPECT_FALSE(fake.canvas.findText(kTooltip));

    settings.pauseSpeedChange = 1;
    fake.canvas.clear();
    move(kSlowerBy1);
    EXPECT_EQ(fake.window.cursor, Cursor::Custom2);
    EXPECT_FALSE(fake.canvas.findText(kTooltip));
}

}  // namespace
}  // namespace coilix::testing
