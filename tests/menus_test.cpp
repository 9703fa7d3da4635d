// The menu screens' layout and the way between them by pointer.

#include "form_fixture.h"
#include "platform/keys.h"

namespace coilix::testing {
namespace {

using fake::DrawOp;

class MenusTest : public FormTest {
  protected:
    void click(int x, int y) { form.imgMouseDown(x, y); }
    void move(int x, int y) { form.imgMouseMove(x, y); }
    bool showing(const std::string& text) { return fake.canvas.findText(text).has_value(); }
    void redraw() { fake.canvas.clear(); }
    void makeSavedGame() { fake.files.write("Game.bin", std::vector<std::uint8_t>(28 * 4, 0)); }
};

// Guards the worked 600 x 600 layout: every box, label, title and tab where the menus put them.
TEST_F(MenusTest, MenuScreensMatchTheWorkedValuesAt600) {
    form.menus.openmenu();
    const auto boxes = fake.canvas.roundRects();
    ASSERT_EQ(boxes.size(), 4u);
    const int tops[] = {120, 240, 360, 480};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(boxes[row].x, 100);
        EXPECT_EQ(boxes[row].right, 500);
        EXPECT_EQ(boxes[row].y, tops[row]);
        EXPECT_EQ(boxes[row].bottom, tops[row] + 100);
        EXPECT_EQ(boxes[row].penWidth, 6);
        EXPECT_EQ(boxes[row].cornerWidth, 50);
    }
    const auto title = fake.canvas.findText("MENU");
    EXPECT_EQ(title->fontSize, 50);
    EXPECT_EQ(title->y, 20);
    const std::pair<const char*, int> labels[] = {
        {"GAME", 140}, {"RESULTS", 260}, {"PROGRAMME", 380}, {"EXIT", 500}};
    for (const auto& [label, top] : labels) {
        const auto op = fake.canvas.findText(label);
        ASSERT_TRUE(op) << label;
        EXPECT_EQ(op->y, top) << label;
        EXPECT_EQ(op->fontSize, 40) << label;
        EXPECT_EQ(op->x, (600 - fake::FakeCanvas().textWidth(std::string(label)) * 40 / 8) / 2)
            << label;
    }
    EXPECT_EQ(fake.canvas.penWidth(), 1);
    EXPECT_EQ(form.flags.menuOpen, 1);

    redraw();
    form.menus.game();
    EXPECT_EQ(fake.canvas.findText("NEW GAME")->fontSize, 35);
    EXPECT_EQ(fake.canvas.findText("NEW GAME")->y, 260);
    EXPECT_EQ(fake.canvas.findText("LOAD GAME")->y, 380);
    EXPECT_EQ(fake.canvas.roundRects()[0].y, 240);

    redraw();
    form.menus.confirm();
    const auto yesNo = fake.canvas.roundRects();
    ASSERT_GE(yesNo.size(), 3u);
    EXPECT_EQ((std::tuple{yesNo[0].x, yesNo[0].y, yesNo[0].right, yesNo[0].bottom}),
              (std::tuple{100, 300, 250, 360}));
    EXPECT_EQ((std::tuple{yesNo[1].x, yesNo[1].y, yesNo[1].right, yesNo[1].bottom}),
              (std::tuple{350, 300, 500, 360}));
    EXPECT_EQ(yesNo[0].penWidth, 3);
    EXPECT_EQ(yesNo[0].cornerWidth, 25);
    // "YES" at size 30 is 45 x 40 on the fake canvas: centred in the 150 x 60 box at (100, 300).
    const auto yes = fake.canvas.findText("YES");
    EXPECT_EQ((std::pair{yes->x, yes->y}), (std::pair{152, 310}));
    const auto no = fake.canvas.findText("NO");
    EXPECT_EQ((std::pair{no->x, no->y}), (std::pair{350 + (150 - 30) / 2, 310}));
    EXPECT_EQ(fake.canvas.findText("DO YOU WANT TO CONTINUE?")->y, 150);
    EXPECT_EQ(fake.canvas.findText("(YOU WILL LOSE SAVED GAME)")->y, 200);
    EXPECT_EQ(fake.canvas.findText("(YOU WILL LOSE SAVED GAME)")->fontSize, 20);

    // The MENU tab: "MENU" at size 15 is 28 x 20.
    const DrawOp tab = yesNo[2];
    EXPECT_EQ((std::tuple{tab.x, tab.y, tab.right, tab.bottom}), (std::tuple{562, -10, 610, 30}));
    EXPECT_EQ(tab.cornerWidth, 12);
    EXPECT_EQ(tab.penWidth, 1);
    const auto tabText = fake.canvas.findText("MENU");
    EXPECT_EQ((std::pair{tabText->x, tabText->y}), (std::pair{567, 5}));
    EXPECT_EQ(tabText->fontSize, 15);

    redraw();
    form.menus.result();
    const auto achievements = fake.canvas.findText("ACHIEVEMENTS");
    EXPECT_EQ(achievements->fontSize, 38);
    EXPECT_TRUE(achievements->brushClear);
    EXPECT_FALSE(fake.canvas.findText("STATISTICS")->brushClear);
    EXPECT_FALSE(fake.canvas.brushClear());

    redraw();
    form.menus.programme();
    const auto report = fake.canvas.findText("REPORT A BUG");
    EXPECT_EQ((std::pair{report->x, report->y}), (std::pair{5, 600 - 20 - 5}));
    const auto rate = fake.canvas.findText("RATE");
    EXPECT_EQ((std::pair{rate->x, rate->y}), (std::pair{600 - 28 - 5, 575}));
}

// Guards the strict hit test: a press on a box's computed edge, or on the MENU tab's top row or
// right edge, does nothing; one pixel inside acts.
TEST_F(MenusTest, PressesOnAnEdgeDoNothing) {
    click(100, 250);  // left edge of RESULTS
    click(300, 340);  // bottom edge of RESULTS
    EXPECT_EQ(form.flags.menuOpen, 1);
    click(101, 339);
    EXPECT_EQ(form.flags.resultsMenuOpen, 1);

    click(580, 0);   // MENU tab, top row
    click(600, 10);  // MENU tab, right edge
    click(562, 10);  // MENU tab, left edge
    click(580, 30);  // MENU tab, bottom edge
    EXPECT_EQ(form.flags.resultsMenuOpen, 1);
    click(599, 1);
    EXPECT_EQ(form.flags.resultsMenuOpen, 0);
    EXPECT_EQ(form.flags.menuOpen, 1);
}

// Guards the confirmation against staying live: after leaving it by the MENU tab, a press where
// YES was opens RESULTS and neither starts a game nor deletes the saved game.
TEST_F(MenusTest, NoConfirmationIsLiveAfterLeavingItByTheMenuTab) {
    makeSavedGame();
    click(300, 150);  // GAME
    click(300, 300);  // NEW GAME, with a saved game: the confirmation
    ASSERT_EQ(form.flags.confirmOpen, 1);
    ASSERT_TRUE(showing("DO YOU WANT TO CONTINUE?"));
    click(580, 10);  // MENU tab
    EXPECT_EQ(form.flags.confirmOpen, 0);
    click(175, 330);  // where YES was
    EXPECT_EQ(form.flags.resultsMenuOpen, 1);
    EXPECT_EQ(game().gameState, kNoGame);
    EXPECT_TRUE(fake.files.exists("Game.bin"));
}

// Guards clickConsumed: NO lies over the NEW GAME region, yet it only returns to the GAME menu.
TEST_F(MenusTest, NoOnTheConfirmationDoesNotStartAGameUnderIt) {
    makeSavedGame();
    click(300, 150);
    click(300, 300);
    redraw();
    click(400, 320);  // NO, inside NEW GAME's region too
    EXPECT_EQ(form.flags.gameMenuOpen, 1);
    EXPECT_EQ(form.flags.confirmOpen, 0);
    EXPECT_EQ(game().gameState, kNoGame);
    EXPECT_TRUE(showing("NEW GAME"));
    EXPECT_TRUE(fake.files.exists("Game.bin"));

    click(300, 300);  // NEW GAME again, then YES: a new game, and the saved one is gone
    click(175, 330);
    EXPECT_EQ(game().gameState, kRunning);
    EXPECT_FALSE(fake.files.exists("Game.bin"));
    EXPECT_EQ(form.flags.confirmOpen, 0);
}

TEST_F(MenusTest, NewGameFromTheGameMenuAndTheNoSavedGameMessage) {
    click(300, 150);
    click(300, 400);  // LOAD GAME without a saved game
    EXPECT_TRUE(showing("YOU HAVE NOT SAVED GAMES"));
    EXPECT_EQ(form.flags.gameMenuOpen, 1) << "the GAME menu's regions stay live under the message";
    click(300, 300);  // where NEW GAME was
    EXPECT_EQ(game().gameState, kRunning);
    EXPECT_EQ(fake.window.cursor, Cursor::Hidden);
}

// Guards the main menu over a paused game: the GAME box is inert (no press, no hand cursor), the
// other boxes work, and every press repaints the pause line.
TEST_F(MenusTest, GameBoxIsInertWhileAGameIsPaused) {
    press('B');
    press(key::Space);
    click(580, 10);  // MENU tab of the pause screen
    ASSERT_EQ(form.flags.menuOpen, 1);

    move(300, 150);
    EXPECT_EQ(fake.window.cursor, Cursor::Custom1);
    redraw();
    click(300, 150);
    EXPECT_EQ(form.flags.menuOpen, 1);
    EXPECT_EQ(form.flags.gameMenuOpen, 0);
    EXPECT_EQ(fake.canvas.texts(), std::vector<std::string>{"Pause. Press \"Space\" to continue"});

    redraw();
    click(300, 300);  // RESULTS
    EXPECT_EQ(form.flags.resultsMenuOpen, 1);
    EXPECT_EQ(fake.canvas.texts().back(), "Pause. Press \"Space\" to continue");

    press(key::Space);
    EXPECT_EQ(game().gameState, kRunning);
}

// Guards the cursor roles: the hand over anything clickable, the arrow elsewhere, the system's
// shapes when the custom cursors are off.
TEST_F(MenusTest, HoverShowsTheHandOnlyOverLiveRegions) {
    struct Case {
        int x, y;
        Cursor expected;
    } cases[] = {
        {300, 150, Cursor::Custom2},  // GAME
        {300, 470, Cursor::Custom1},  // between PROGRAMME and EXIT
        {300, 530, Cursor::Custom2},  // EXIT
        {580, 10, Cursor::Custom1},   // no MENU tab on the main menu
    };
    for (const Case& c : cases) {
        move(c.x, c.y);
        EXPECT_EQ(fake.window.cursor, c.expected) << c.x << "," << c.y;
    }
    form.settings.cursorsOn = 0;
    move(300, 150);
    EXPECT_EQ(fake.window.cursor, Cursor::HandPoint);
    move(300, 470);
    EXPECT_EQ(fake.window.cursor, Cursor::Default);

    click(300, 300);  // RESULTS: the MENU tab is live now
    move(580, 10);
    EXPECT_EQ(fake.window.cursor, Cursor::HandPoint);
}

// Guards the exit confirmation: NO returns to the main menu; YES writes the settings and ends
// the program; its title is line 113, not the main menu's EXIT.
TEST_F(MenusTest, ExitConfirmationSavesAndEnds) {
    form.settings.language = kRussian;
    click(300, 530);
    EXPECT_TRUE(showing("ЗАВЕРШЕНИЕ ПРОГРАММЫ"));
    click(400, 330);
    EXPECT_EQ(form.flags.menuOpen, 1);
    EXPECT_EQ(form.flags.exitOpen, 0);
    EXPECT_FALSE(fake.window.terminated);
    EXPECT_FALSE(fake.files.exists("Settings.bin"));

    click(300, 530);
    click(175, 330);
    EXPECT_TRUE(fake.window.terminated);
    const auto bytes = fake.files.read("Settings.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[20], kRussian);
}

// Guards the submenus' boxes and tabs: each opens its screen (an empty one with the MENU tab for
// the screens still to come) and leaves no submenu region live behind it.
TEST_F(MenusTest, SubmenuBoxesOpenTheirScreens) {
    const std::tuple<int, int, int> presses[] = {
        {300, 300, 150}, {300, 300, 300}, {300, 300, 400},  // RESULTS, then each box
        {300, 400, 150}, {300, 400, 300}, {300, 400, 400},  // PROGRAMME, then each box
        {300, 400, -1},  {300, 400, -2},                    // PROGRAMME, then each tab
    };
    for (const auto& [mx, my, boxY] : presses) {
        click(mx, my);
        redraw();
        if (boxY == -1) {
            click(20, 590);
        } else if (boxY == -2) {
            click(580, 590);
        } else {
            click(300, boxY);
        }
        EXPECT_EQ(form.flags.resultsMenuOpen + form.flags.programmeMenuOpen, 0) << my << boxY;
        EXPECT_EQ(fake.canvas.texts().back(), "MENU");
        EXPECT_EQ(fake.window.cursor, Cursor::Custom2) << "the hand stays right after the click";
        click(580, 10);
        EXPECT_EQ(form.flags.menuOpen, 1);
    }
    EXPECT_EQ(form.flags.statsOpen, 0) << "the MENU tab cleared every flag";
}

TEST_F(MenusTest, RateTabIsGoneOnceARatingWasSent) {
    form.settings.ratingSent = 1;
    click(300, 400);
    EXPECT_FALSE(showing("RATE"));
    click(580, 590);
    EXPECT_EQ(form.flags.programmeMenuOpen, 1);
}

// Guards the screens' independence from the surface size: the same press works at 1360 x 740.
class WideMenusTest : public MenusTest {
  protected:
    WideMenusTest() {
        fake.canvas.resize(1360, 740);
        form.menus.openmenu();
    }
};

TEST_F(WideMenusTest, LayoutFollowsTheSurfaceSize) {
    const auto boxes = fake.canvas.roundRects();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ((std::tuple{boxes[0].x, boxes[0].y, boxes[0].right, boxes[0].bottom}),
              (std::tuple{226, 148, 1133, 271}));
    click(226, 200);
    EXPECT_EQ(form.flags.menuOpen, 1);
    click(227, 200);
    EXPECT_EQ(form.flags.gameMenuOpen, 1);
    click(1359, 1);  // MENU tab
    EXPECT_EQ(form.flags.menuOpen, 1);
}

}  // namespace
}  // namespace coilix::testing
