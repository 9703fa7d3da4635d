// The help and about screens: their layout, the link labels that follow the pointer, and the
// links themselves.

#include "tests/support/navigator_fixture.h"

namespace coilix::testing {
namespace {

using fake::DrawOp;

class InfoScreensTest : public NavigatorTest {
  protected:
    InfoScreensTest() {
        fake.online.addresses.wiki = "https://encyclopedia.test/snake";
        fake.online.addresses.site = "https://maker.test/";
    }
    int topOf(const std::string& text) {
        const auto op = fake.canvas.findText(text);
        return op ? op->y : -1;
    }
};

// Help at 600 x 600, as the player sees it.
TEST_F(InfoScreensTest, HelpIsLaidOutForTheWindow) {
    press('G');
    EXPECT_EQ(navigator.state().screen, Screen::Help);
    EXPECT_EQ(topOf("HELP"), 1);
    EXPECT_EQ(topOf("Description"), 50);
    EXPECT_EQ(topOf("Read in Wikipedia"), 85);
    EXPECT_EQ(topOf("Controls"), 170);
    EXPECT_EQ(topOf("\"B\" - new game"), 200);
    EXPECT_EQ(topOf("\"Y\" - open settings"), 440);
    EXPECT_EQ(topOf("\"J\" - open about"), 470);
    EXPECT_EQ(topOf("\"Esc\" - close game"), 500);
    const Rect box = screens.help.linkBox();
    EXPECT_EQ(std::pair(box.top, box.bottom), std::pair(80, 115));
    EXPECT_EQ(box.left + box.right, 600) << "centred";
    EXPECT_TRUE(menuTabOnTop());
}

// The label follows the pointer over the link and is gone outside it; the hand shows only
// inside; a press on the box's edge opens nothing, one inside opens the encyclopedia.
TEST_F(InfoScreensTest, TheHelpLinkShowsItsLabelAndOpens) {
    press('G');
    const Rect box = screens.help.linkBox();
    fake.canvas.clear();
    navigator.hover(300, 100);
    const auto label = fake.canvas.findText("Open Wikipedia");
    ASSERT_TRUE(label);
    EXPECT_EQ(std::tuple(label->x, label->fontSize, label->fontColor, label->brushColor),
              std::tuple(300, 12, kWhite, kBlack));
    EXPECT_LT(label->y, 100) << "above the pointer";
    EXPECT_EQ(fake.window.cursor, Cursor::Custom2);

    fake.canvas.clear();
    navigator.hover(300, 150);
    EXPECT_FALSE(fake.canvas.findText("Open Wikipedia"));
    EXPECT_EQ(fake.window.cursor, Cursor::Custom1);

    navigator.press(box.left, 100);
    navigator.press(300, box.bottom);
    EXPECT_TRUE(fake.host.opened.empty()) << "the edges are outside";
    navigator.press(box.left + 1, 100);
    EXPECT_EQ(fake.host.opened, std::vector<std::string>{"https://encyclopedia.test/snake"});
}

// About: the lines at their tops, the version, and the band that opens the site and earns its
// achievement on the first press only.
TEST_F(InfoScreensTest, TheAboutBandOpensTheSiteAndEarnsOnce) {
    press('J');
    EXPECT_EQ(navigator.state().screen, Screen::About);
    EXPECT_EQ(topOf("ABOUT"), 10);
    EXPECT_EQ(topOf("Version: 1.2.3.1"), 90);
    EXPECT_EQ(topOf("Testers"), 270);
    const int unlocked = achievements.unlockedCount();
    navigator.press(300, 300);
    EXPECT_TRUE(fake.host.opened.empty());
    navigator.hover(100, 590);
    EXPECT_TRUE(fake.canvas.findText("Visit developers' site"));
    navigator.press(100, 590);
    navigator.press(500, 590);
    EXPECT_EQ(fake.host.opened,
              (std::vector<std::string>{"https://maker.test/", "https://maker.test/"}));
    EXPECT_EQ(achievements.at(Achievement::ILoveTarvelo).progress, 1);
    EXPECT_EQ(achievements.unlockedCount(), unlocked + 1);
}

// Catches a band of the wrong height: it starts three line heights at font size 20 (26 pixels
// each on the fake canvas) above y 595, so at 518, and reaches the surface's last row, across the
// whole width.
TEST_F(InfoScreensTest, TheAboutBandRunsFromThreeLinesAboveTheNoticeToTheBottom) {
    press('J');
    const struct {
        int x, y;
        bool opens;
    } presses[] = {
        {300, 517, false},  // just above its top
        {300, 518, true},   // its top row
        {0, 599, true},     // its bottom row, at the left edge
        {599, 599, true},   // and at the right edge
    };
    for (const auto& p : presses) {
        fake.host.opened.clear();
        navigator.press(p.x, p.y);
        EXPECT_EQ(!fake.host.opened.empty(), p.opens) << "a press at " << p.x << ", " << p.y;
    }
}

// Over a paused game the screens keep the pause line as the pointer moves.
TEST_F(InfoScreensTest, APausedGameKeepsItsLine) {
    press('B');
    press(' ');
    press('J');
    fake.canvas.clear();
    navigator.hover(300, 300);
    ASSERT_FALSE(fake.canvas.ops.empty());
    EXPECT_EQ(fake.canvas.ops.back().text, "Pause. Press \"Space\" to continue");
}

}  // namespace
}  // namespace coilix::testing
