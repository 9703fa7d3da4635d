// The menu screens' layout and the way between them by pointer.

#include <set>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/support/navigator_fixture.h"

namespace coilix::testing {
namespace {

using fake::DrawOp;

class MenusTest : public NavigatorTest {
  protected:
    void click(int x, int y) { navigator.press(x, y); }
    void move(int x, int y) { navigator.hover(x, y); }
    bool showing(const std::string& text) { return fake.canvas.findText(text).has_value(); }
    void redraw() { fake.canvas.clear(); }
};

// Catches a box, label, title or tab of the menus moved, resized or drawn in another size: every
// one is compared with the worked 600 x 600 layout (a character on the fake canvas is half its
// font size wide and four thirds of it high).
TEST_F(MenusTest, MenuScreensMatchTheWorkedValuesAt600) {
    menus.main.paint();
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
    ASSERT_TRUE(title);
    EXPECT_EQ((std::tuple{title->x, title->y, title->fontSize}), (std::tuple{250, 20, 50}));
    // Labels at size 40: 20 pixels a character.
    const std::tuple<const char*, int, int> labels[] = {
        {"GAME", 260, 140}, {"RESULTS", 230, 260}, {"PROGRAMME", 210, 380}, {"EXIT", 260, 500}};
    for (const auto& [label, x, y] : labels) {
        const auto op = fake.canvas.findText(label);
        ASSERT_TRUE(op) << label;
        EXPECT_EQ((std::tuple{op->x, op->y, op->fontSize}), (std::tuple{x, y, 40})) << label;
    }
    EXPECT_EQ(fake.canvas.penWidth(), 1);
    EXPECT_EQ(navigator.state().screen, Screen::MainMenu);

    redraw();
    menus.game.paint();
    const auto newGame = fake.canvas.findText("NEW GAME");
    ASSERT_TRUE(newGame);
    EXPECT_EQ((std::tuple{newGame->x, newGame->y, newGame->fontSize}), (std::tuple{232, 260, 35}));
    const auto loadGame = fake.canvas.findText("LOAD GAME");
    ASSERT_TRUE(loadGame);
    EXPECT_EQ((std::pair{loadGame->x, loadGame->y}), (std::pair{223, 380}));
    ASSERT_FALSE(fake.canvas.roundRects().empty());
    EXPECT_EQ(fake.canvas.roundRects()[0].y, 240);

    // The question as it shows, drawn anew with the tab it wears.
    reach(Screen::NewGameQuestion);
    navigator.repaint();
    const auto yesNo = fake.canvas.roundRects();
    ASSERT_GE(yesNo.size(), 3u);
    EXPECT_EQ((std::tuple{yesNo[0].x, yesNo[0].y, yesNo[0].right, yesNo[0].bottom}),
              (std::tuple{100, 300, 250, 360}));
    EXPECT_EQ((std::tuple{yesNo[1].x, yesNo[1].y, yesNo[1].right, yesNo[1].bottom}),
              (std::tuple{350, 300, 500, 360}));
    EXPECT_EQ(yesNo[0].penWidth, 3);
    EXPECT_EQ(yesNo[0].cornerWidth, 25);
    // "YES" at size 30 is 45 x 40 and "NO" 30 x 40, each centred in its 150 x 60 box.
    const auto yes = fake.canvas.findText("YES");
    ASSERT_TRUE(yes);
    EXPECT_EQ((std::pair{yes->x, yes->y}), (std::pair{152, 310}));
    const auto no = fake.canvas.findText("NO");
    ASSERT_TRUE(no);
    EXPECT_EQ((std::pair{no->x, no->y}), (std::pair{410, 310}));
    const auto question = fake.canvas.findText("DO YOU WANT TO CONTINUE?");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->y, 150);
    const auto warning = fake.canvas.findText("(YOU WILL LOSE SAVED GAME)");
    ASSERT_TRUE(warning);
    EXPECT_EQ((std::pair{warning->y, warning->fontSize}), (std::pair{200, 20}));
    EXPECT_TRUE(menuTabOnTop());
    EXPECT_EQ(yesNo[2].penWidth, 1) << "the tab's outline";

    redraw();
    menus.results.paint();
    const auto achievements = fake.canvas.findText("ACHIEVEMENTS");
    ASSERT_TRUE(achievements);
    EXPECT_EQ((std::tuple{achievements->x, achievements->y, achievements->fontSize}),
              (std::tuple{186, 380, 38}))
        << "two sizes smaller than the other labels";
    EXPECT_TRUE(achievements->brushClear);
    const auto statistics = fake.canvas.findText("STATISTICS");
    ASSERT_TRUE(statistics);
    EXPECT_EQ((std::tuple{statistics->x, statistics->y, statistics->fontSize}),
              (std::tuple{200, 140, 40}));
    EXPECT_FALSE(statistics->brushClear);
    EXPECT_FALSE(fake.canvas.brushClear());

    redraw();
    menus.programme.paint();
    // "REPORT A BUG" and "RATE" at size 15: 7 pixels a character, 20 high.
    const auto report = fake.canvas.findText("REPORT A BUG");
    ASSERT_TRUE(report);
    EXPECT_EQ((std::pair{report->x, report->y}), (std::pair{5, 575}));
    const auto rate = fake.canvas.findText("RATE");
    ASSERT_TRUE(rate);
    EXPECT_EQ((std::pair{rate->x, rate->y}), (std::pair{567, 575}));
}

// Guards the strict hit test: a press on a box's computed edge, or on the MENU tab's top row or
// right edge, does nothing; one pixel inside acts.
TEST_F(MenusTest, PressesOnAnEdgeDoNothing) {
    click(100, 250);  // left edge of RESULTS
    click(300, 340);  // bottom edge of RESULTS
    EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
    click(101, 339);
    EXPECT_EQ(navigator.state().screen, Screen::ResultsMenu);

    click(580, 0);   // MENU tab, top row
    click(600, 10);  // MENU tab, right edge
    click(562, 10);  // MENU tab, left edge
    click(580, 30);  // MENU tab, bottom edge
    EXPECT_EQ(navigator.state().screen, Screen::ResultsMenu);
    click(599, 1);
    EXPECT_NE(navigator.state().screen, Screen::ResultsMenu);
    EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
}

// Guards the confirmation against staying live: after leaving it by the MENU tab, a press where
// YES was opens RESULTS and neither starts a game nor deletes the saved game.
TEST_F(MenusTest, NoConfirmationIsLiveAfterLeavingItByTheMenuTab) {
    makeSavedGame();
    click(300, 150);  // GAME
    click(300, 300);  // NEW GAME, with a saved game: the confirmation
    ASSERT_EQ(navigator.state().screen, Screen::NewGameQuestion);
    ASSERT_TRUE(showing("DO YOU WANT TO CONTINUE?"));
    click(580, 10);  // MENU tab
    EXPECT_NE(navigator.state().screen, Screen::NewGameQuestion);
    click(175, 330);  // where YES was
    EXPECT_EQ(navigator.state().screen, Screen::ResultsMenu);
    EXPECT_EQ(game().gameState, GameState::NoGame);
    EXPECT_TRUE(fake.files.exists("Game.bin"));
}

// Guards clickConsumed: NO lies over the NEW GAME region, yet it only returns to the GAME menu.
TEST_F(MenusTest, NoOnTheConfirmationDoesNotStartAGameUnderIt) {
    makeSavedGame();
    click(300, 150);
    click(300, 300);
    redraw();
    click(400, 320);  // NO, inside NEW GAME's region too
    EXPECT_EQ(navigator.state().screen, Screen::GameMenu);
    EXPECT_NE(navigator.state().screen, Screen::NewGameQuestion);
    EXPECT_EQ(game().gameState, GameState::NoGame);
    EXPECT_TRUE(showing("NEW GAME"));
    EXPECT_TRUE(fake.files.exists("Game.bin"));

    click(300, 300);  // NEW GAME again, then YES: a new game, and the saved one is gone
    click(175, 330);
    EXPECT_EQ(game().gameState, GameState::Running);
    EXPECT_FALSE(fake.files.exists("Game.bin"));
    EXPECT_NE(navigator.state().screen, Screen::NewGameQuestion);
}

TEST_F(MenusTest, NewGameFromTheGameMenuAndTheNoSavedGameMessage) {
    click(300, 150);
    click(300, 400);  // LOAD GAME without a saved game
    EXPECT_TRUE(showing("YOU HAVE NOT SAVED GAMES"));
    EXPECT_EQ(navigator.state().screen, Screen::GameMenu)
        << "the GAME menu's regions stay live under the message";
    click(300, 300);  // where NEW GAME was
    EXPECT_EQ(game().gameState, GameState::Running);
    EXPECT_EQ(fake.window.cursor, Cursor::Hidden);
}

// Guards the main menu over a paused game: the GAME box is inert (no press, no hand cursor), the
// other boxes work, and every press repaints the pause line.
TEST_F(MenusTest, GameBoxIsInertWhileAGameIsPaused) {
    press('B');
    press(key::Space);
    click(580, 10);  // MENU tab of the pause screen
    ASSERT_EQ(navigator.state().screen, Screen::MainMenu);

    move(300, 150);
    EXPECT_EQ(fake.window.cursor, Cursor::Custom1);
    redraw();
    click(300, 150);
    EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
    EXPECT_NE(navigator.state().screen, Screen::GameMenu);
    EXPECT_EQ(fake.canvas.texts(), std::vector<std::string>{"Pause. Press \"Space\" to continue"});

    redraw();
    click(300, 300);  // RESULTS
    EXPECT_EQ(navigator.state().screen, Screen::ResultsMenu);
    ASSERT_FALSE(fake.canvas.texts().empty());
    EXPECT_EQ(fake.canvas.texts().back(), "Pause. Press \"Space\" to continue");

    press(key::Space);
    EXPECT_EQ(game().gameState, GameState::Running);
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
    settings.cursorsOn = 0;
    move(300, 150);
    EXPECT_EQ(fake.window.cursor, Cursor::HandPoint);
    move(300, 470);
    EXPECT_EQ(fake.window.cursor, Cursor::Default);

    click(300, 300);  // RESULTS: the MENU tab is live now
    move(580, 10);
    EXPECT_EQ(fake.window.cursor, Cursor::HandPoint);
}

// Guards the exit confirmation: NO returns to the main menu; YES asks the window to save and
// end; its title is line 113, not the main menu's EXIT.
TEST_F(MenusTest, ExitConfirmationAsksToEnd) {
    settings.language = Language::Russian;
    click(300, 530);
    EXPECT_TRUE(showing("ЗАВЕРШЕНИЕ ПРОГРАММЫ"));
    click(400, 330);
    EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
    EXPECT_NE(navigator.state().screen, Screen::ExitQuestion);
    EXPECT_FALSE(fake.window.terminated);

    click(300, 530);
    click(175, 330);
    EXPECT_TRUE(fake.window.terminated);
}

// The screen on view, by name, and the SAVE GAME tab when it is live.
std::vector<std::string> openScreens(const ScreenState& state) {
    static const char* const kNames[] = {
        "None",          "StartUpPictures", "MainMenu",     "GameMenu",     "ResultsMenu",
        "ProgrammeMenu", "NewGameQuestion", "ExitQuestion", "NoSavedGames", "Help",
        "About",         "BugReport",       "Rating",       "Statistics",   "Highscores",
        "Achievements",  "Settings",        "CheatMenu",    "Game",         "Pause",
        "Result",        "NameEntry",
    };
    std::vector<std::string> open;
    if (state.screen != Screen::None) open.emplace_back(kNames[static_cast<int>(state.screen)]);
    if (state.saveTabLive) open.emplace_back("saveTabLive");
    return open;
}

struct BoxCase {
    const char* name;
    std::vector<std::pair<int, int>> presses;  // from the main menu; the last one is the box
    const char* title;  // the screen's title, or none for a screen still to come
    int titleX, titleY;
    std::vector<std::string> open;  // the screen on view afterwards
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

// The boxes at 600 x 600: rows at 120, 240, 360 and 480, each 100 high; the tabs in the corners.
const BoxCase kBoxCases[] = {
    {"Game", {{300, 170}}, "GAME", 250, 20, {"GameMenu"}},
    {"Results", {{300, 290}}, "RESULTS", 212, 20, {"ResultsMenu"}},
    {"Programme", {{300, 410}}, "PROGRAMME", 187, 20, {"ProgrammeMenu"}},
    {"Exit", {{300, 530}}, "EXIT", 270, 200, {"ExitQuestion"}},
    {"Statistics", {{300, 290}, {300, 170}}, "STATISTICS", 250, 1, {"Statistics"}},
    {"Highscores", {{300, 290}, {300, 290}}, "HIGHSCORES", 250, 10, {"Highscores"}},
    {"Achievements", {{300, 290}, {300, 410}}, "ACHIEVEMENTS", 240, 1, {"Achievements"}},
    {"Help", {{300, 410}, {300, 170}}, "HELP", 280, 1, {"Help"}},
    {"Settings", {{300, 410}, {300, 290}}, "SETTINGS", 260, 10, {"Settings"}},
    {"About", {{300, 410}, {300, 410}}, "ABOUT", 275, 10, {"About"}},
    {"ReportABug", {{300, 410}, {20, 590}}, "REPORT A BUG", 210, 10, {"BugReport"}},
    {"Rate", {{300, 410}, {580, 590}}, "RATE", 270, 10, {"Rating"}},
};

class MenuBoxTest : public MenusTest, public ::testing::WithParamInterface<BoxCase> {};

// Catches a box or tab that leads to the wrong screen, leaves its menu live behind the screen, or
// leaves the MENU tab off or covered: each press must draw its own screen's title (or nothing but
// the tab for a screen still to come), leave only that screen on view, and the tab must lead back.
TEST_P(MenuBoxTest, EachBoxOpensItsScreen) {
    const BoxCase& c = GetParam();
    for (std::size_t i = 0; i + 1 < c.presses.size(); ++i) {
        click(c.presses[i].first, c.presses[i].second);
    }
    redraw();
    click(c.presses.back().first, c.presses.back().second);

    if (c.title != nullptr) {
        const auto title = fake.canvas.findText(c.title);
        ASSERT_TRUE(title) << c.title;
        EXPECT_EQ((std::pair{title->x, title->y}), (std::pair{c.titleX, c.titleY}));
    } else {
        const auto texts = fake.canvas.texts();
        EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()), std::set<std::string>{"MENU"})
            << "an empty screen: the MENU tab only";
    }
    EXPECT_EQ(openScreens(navigator.state()), c.open);
    EXPECT_TRUE(menuTabOnTop());
    EXPECT_EQ(fake.window.cursor, Cursor::Custom2) << "the hand stays right after the press";

    click(580, 10);
    EXPECT_EQ(openScreens(navigator.state()), std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(showing("PROGRAMME"));
}

INSTANTIATE_TEST_SUITE_P(EveryBox, MenuBoxTest, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MenusTest, RateTabIsGoneOnceARatingWasSent) {
    settings.ratingSent = 1;
    click(300, 400);
    EXPECT_FALSE(showing("RATE"));
    click(580, 590);
    EXPECT_EQ(navigator.state().screen, Screen::ProgrammeMenu);
}

// Guards the screens' independence from the surface size: the same press works at 1360 x 740.
class WideMenusTest : public MenusTest {
  protected:
    WideMenusTest() {
        fake.canvas.resize(1360, 740);
        menus.main.paint();
    }
};

TEST_F(WideMenusTest, LayoutFollowsTheSurfaceSize) {
    const auto boxes = fake.canvas.roundRects();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ((std::tuple{boxes[0].x, boxes[0].y, boxes[0].right, boxes[0].bottom}),
              (std::tuple{226, 148, 1133, 271}));
    click(226, 200);
    EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
    click(227, 200);
    EXPECT_EQ(navigator.state().screen, Screen::GameMenu);
    click(1359, 1);  // MENU tab
    EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
}

}  // namespace
}  // namespace coilix::testing
