// The hidden cheat menu: its drawing, "Cheater", the check boxes and what each cheat does.

#include "settings/settings_file.h"
#include "tests/support/navigator_fixture.h"

namespace coilix::testing {
namespace {

using fake::DrawOp;

constexpr ShiftState kChord{true, true, true};

class CheatMenuTest : public NavigatorTest {
  protected:
    void open() { press('Y', kChord); }
    // A press in the middle of row k's check box, or on its label.
    void pressBox(int row) { navigator.press(20, 20 + 40 * row + 10); }
    void pressLabel(int row) { navigator.press(100, 20 + 40 * row + 10); }
    // The check marks drawn at 600 x 600 (from the box's left edge), as the rows they stand in.
    std::vector<int> marks() const {
        std::vector<int> rows;
        for (const DrawOp& op : fake.canvas.ops) {
            if (op.kind == DrawOp::Polyline && op.points.size() == 3 && op.points[0].x == 10) {
                rows.push_back((op.points.front().y - 10 - 20) / 40);
            }
        }
        return rows;
    }
};

// The 600 x 600 layout, and "Cheater" earned on the first opening only.
TEST_F(CheatMenuTest, OpeningDrawsTheRowsAndEarnsCheaterOnce) {
    const int unlocked = achievements.unlockedCount();
    fake.canvas.clear();
    open();
    const auto title = fake.canvas.findText("CHEAT MENU");
    ASSERT_TRUE(title);
    EXPECT_EQ(std::pair(title->y, title->fontSize), std::pair(1, 20));
    const auto label = fake.canvas.findText("No length increasing");
    ASSERT_TRUE(label);
    EXPECT_EQ(std::tuple(label->x, label->y, label->fontSize), std::tuple(50, 180, 15));
    std::vector<std::tuple<int, int, int, int, int>> boxes;
    for (const DrawOp& op : fake.canvas.ops) {
        if (op.kind == DrawOp::Rectangle && op.x == 10) {
            boxes.emplace_back(op.x, op.y, op.right, op.bottom, op.penWidth);
        }
    }
    ASSERT_EQ(boxes.size(), 10u);
    EXPECT_EQ(boxes.front(), std::tuple(10, 60, 30, 80, 2));
    EXPECT_EQ(boxes.back(), std::tuple(10, 420, 30, 440, 2));
    const auto warning = fake.canvas.findText("Usage of cheats can cause bad effect");
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->y, 500);
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(fake.window.cursor, Cursor::Custom3);
    EXPECT_TRUE(menuTabOnTop());
    EXPECT_EQ(achievements.at(Achievement::Cheater).progress, 1);
    EXPECT_EQ(achievements.unlockedCount(), unlocked + 1);

    press(key::Escape);
    open();
    EXPECT_EQ(achievements.unlockedCount(), unlocked + 1) << "earned once";
}

// Each check box switches its own flag, the repainted menu shows the mark, and the label beside
// it is not live; a press exactly on a box's edge switches nothing.
TEST_F(CheatMenuTest, EachCheckBoxSwitchesItsCheat) {
    std::uint8_t TSettings::*const flags[] = {
        &TSettings::morePoints, &TSettings::passWalls,    &TSettings::passSelf,
        &TSettings::noGrowth,   &TSettings::pauseNoClear, &TSettings::pauseSpeedChange,
        &TSettings::autopilot1, &TSettings::autopilot2,   &TSettings::fullScreen,
        &TSettings::superWins};
    open();
    for (int row = 1; row <= 10; ++row) {
        if (row == kFullScreenRow) continue;  // below, with the window mode
        SCOPED_TRACE(row);
        std::uint8_t& flag = settings.*flags[row - 1];
        pressLabel(row);
        EXPECT_EQ(flag, 0);
        fake.canvas.clear();
        pressBox(row);
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(marks(), std::vector<int>{row});
        EXPECT_TRUE(menuTabOnTop());
        pressBox(row);
        EXPECT_EQ(flag, 0);
    }
    navigator.press(30, 190);  // the right edge of row 4's box
    navigator.press(20, 180);  // its top edge
    EXPECT_EQ(settings.noGrowth, 0);
}

// "Full screen" maximises the window at once and repaints the menu at the new size; a second
// press returns to 600 x 600.
TEST_F(CheatMenuTest, FullScreenSwitchesTheWindowMode) {
    open();
    pressBox(kFullScreenRow);
    EXPECT_EQ(settings.fullScreen, 1);
    EXPECT_TRUE(fake.window.maximised);
    EXPECT_EQ(std::pair(fake.canvas.width(), fake.canvas.height()), std::pair(1360, 740));
    EXPECT_EQ(navigator.state().screen, Screen::CheatMenu);
    const auto title = fake.canvas.findText("CHEAT MENU");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->fontSize, 25) << "Round(740 / 30)";

    // Row 9 at 1360 x 740: the box at x 23, y Round(19 * 740 / 30) = 469, 25 pixels square.
    navigator.press(35, 480);
    EXPECT_EQ(settings.fullScreen, 0);
    EXPECT_FALSE(fake.window.maximised);
    EXPECT_EQ(std::pair(fake.canvas.width(), fake.canvas.height()), std::pair(600, 600));
}

// A cheat stays on across a restart: the flags go to Settings.bin with the settings.
TEST_F(CheatMenuTest, ACheatOutlivesTheRun) {
    open();
    pressBox(2);
    saveSettings(fake.files, settingsState);
    EXPECT_EQ(loadSettings(fake.files).settings.passWalls, 1);
}

}  // namespace
}  // namespace coilix::testing
