// The screens alone on the fake canvas, without the navigator: what each draws is where its presses
// and its hand are live, and what a press or a key there leads to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "screens/screen_set.h"
#include "text/lines.h"

namespace coilix::testing {
namespace {

using fake::DrawOp;

class ViewsTest : public ::testing::Test {
  protected:
    ViewsTest() { texts.load(fake.resources.text("Title")); }

    // The boxes a screen draws, each the outline of something live, in the order drawn.
    std::vector<DrawOp> boxesOf(View& view) {
        fake.canvas.clear();
        view.paint();
        return fake.canvas.roundRects();
    }

    fake::FakePlatform fake;
    TextTable texts;
    TSettings settings = defaultSettings();
    Surface surface{fake.canvas, fake.window, texts, settings};
    Highscores highscores;
    TStatistics statistics = freshStatistics();
    Achievements achievements;
    Problems problems{fake.window};
    ScreenSet screens{ScreenSetContext{
        .surface = surface,
        .settings = settings,
        .texts = texts,
        .highscores = highscores,
        .statistics = statistics,
        .achievements = achievements,
        .files = fake.files,
        .clock = fake.clock,
        .problems = problems,
        .version = "1.2.3.1",
        .timeInGame = [this] { return statistics.timeInGame; },
    }};
    const Situation noGame{.gameUnderway = false, .speedOrCheatsMayChange = true};
    const Situation paused{.gameUnderway = true, .speedOrCheatsMayChange = false};
};

std::string nameOf(Lead::Kind kind) {
    switch (kind) {
        case Lead::Kind::Stay:
            return "Stay";
        case Lead::Kind::Open:
            return "Open";
        case Lead::Kind::NewGame:
            return "NewGame";
        case Lead::Kind::NewGameOverSaved:
            return "NewGameOverSaved";
        case Lead::Kind::LoadGame:
            return "LoadGame";
        case Lead::Kind::Quit:
            return "Quit";
        default:
            return "another lead";
    }
}

// What a press leads to, for comparing with what the boxes say.
std::string leadOf(const Lead& lead) {
    return lead.kind == Lead::Kind::Open ? "Open " + std::to_string(static_cast<int>(lead.screen))
                                         : nameOf(lead.kind);
}

// Catches a menu or question whose hit test or hand has drifted from what it draws, at two sizes:
// the middle of every box drawn leads where its row says and shows the hand; a point on a box's
// drawn edge leads nowhere and shows none. The MENU tab is the navigator's: no menu draws it, so
// every box drawn is one of the menu's own.
TEST_F(ViewsTest, MenusAndQuestionsAreLiveExactlyWhereTheirBoxesAreDrawn) {
    struct Case {
        const char* name;
        View& view;
        std::vector<std::string> leads;  // of the boxes, in the order drawn
    };
    Menus& m = screens.menus;
    auto to = [](Screen s) { return leadOf(Lead::open(s)); };
    const Case cases[] = {
        {"main menu",
         m.main,
         {to(Screen::GameMenu), to(Screen::ResultsMenu), to(Screen::ProgrammeMenu),
          to(Screen::ExitQuestion)}},
        {"GAME", m.game, {"NewGame", "LoadGame"}},
        {"RESULTS",
         m.results,
         {to(Screen::Statistics), to(Screen::Highscores), to(Screen::Achievements)}},
        {"PROGRAMME",
         m.programme,
         {to(Screen::Help), to(Screen::Settings), to(Screen::About), to(Screen::BugReport),
          to(Screen::Rating)}},
        {"new game?", m.newGameQuestion, {"NewGameOverSaved", to(Screen::GameMenu)}},
        {"exit?", m.exitQuestion, {"Quit", to(Screen::MainMenu)}},
    };
    for (const auto& [w, h] : {std::pair{600, 600}, std::pair{1360, 740}}) {
        fake.canvas.resize(w, h);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(w));
            const std::vector<DrawOp> boxes = boxesOf(c.view);
            ASSERT_EQ(boxes.size(), c.leads.size());
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const DrawOp& b = boxes[i];
                const int x = (b.x + b.right) / 2;
                const int y = (b.y + b.bottom) / 2;
                EXPECT_EQ(leadOf(c.view.press(x, y, noGame)), c.leads[i]) << "box " << i;
                EXPECT_TRUE(c.view.hover(x, y, noGame)) << "box " << i;
                for (const auto& [ex, ey] : {std::pair{b.x, y}, std::pair{x, b.bottom}}) {
                    EXPECT_EQ(leadOf(c.view.press(ex, ey, noGame)), "Stay") << "edge of " << i;
                    EXPECT_FALSE(c.view.hover(ex, ey, noGame)) << "edge of " << i;
                }
            }
        }
    }
    EXPECT_FALSE(m.main.wearsMenuTab());
    EXPECT_TRUE(m.game.wearsMenuTab() && m.exitQuestion.wearsMenuTab());
}

// Catches the GAME box live under a game: with a game under way it neither leads nor shows the
// hand, and the other rows keep both.
TEST_F(ViewsTest, TheGameBoxIsDeadWhileAGameIsUnderWay) {
    const std::vector<DrawOp> boxes = boxesOf(screens.menus.main);
    ASSERT_EQ(boxes.size(), 4u);
    const auto middle = [&](int i) {
        return std::pair{(boxes[i].x + boxes[i].right) / 2, (boxes[i].y + boxes[i].bottom) / 2};
    };
    EXPECT_EQ(screens.menus.main.press(middle(0).first, middle(0).second, paused).kind,
              Lead::Kind::Stay);
    EXPECT_FALSE(screens.menus.main.hover(middle(0).first, middle(0).second, paused));
    EXPECT_EQ(screens.menus.main.press(middle(1).first, middle(1).second, paused).screen,
              Screen::ResultsMenu);
}

// Catches the cheat menu switching a cheat other than the box pressed: the middle of each check
// box drawn switches its own row; a label switches none.
TEST_F(ViewsTest, EachCheckBoxSwitchesItsOwnRow) {
    fake.canvas.clear();
    screens.cheatMenu.paint();
    std::vector<DrawOp> boxes;
    for (const DrawOp& op : fake.canvas.opsOf(DrawOp::Rectangle)) {
        if (op.right - op.x < 100) boxes.push_back(op);  // the check boxes, not the cleared field
    }
    ASSERT_EQ(boxes.size(), 10u);
    for (int row = 1; row <= 10; ++row) {
        const DrawOp& b = boxes[static_cast<std::size_t>(row - 1)];
        const Lead lead =
            screens.cheatMenu.press((b.x + b.right) / 2, (b.y + b.bottom) / 2, noGame);
        EXPECT_EQ(lead.kind, Lead::Kind::SwitchCheat);
        EXPECT_EQ(lead.row, row);
    }
    EXPECT_EQ(screens.cheatMenu.press(300, boxes[0].y + 5, noGame).row, 0);
}

// Catches the links leading elsewhere or from a point outside them: the help's box opens the
// encyclopedia, the about screen's bottom band the maker's site and earns its achievement.
TEST_F(ViewsTest, TheLinksLeadToTheirPagesFromWhereTheyAreDrawn) {
    const std::vector<DrawOp> boxes = boxesOf(screens.help);
    ASSERT_EQ(boxes.size(), 1u);
    const Lead wiki = screens.help.press((boxes[0].x + boxes[0].right) / 2,
                                         (boxes[0].y + boxes[0].bottom) / 2, noGame);
    EXPECT_EQ(wiki.kind, Lead::Kind::OpenLink);
    EXPECT_EQ(wiki.link, Link::Wiki);
    EXPECT_FALSE(wiki.earns);
    EXPECT_EQ(screens.help.press(boxes[0].x, boxes[0].y, noGame).kind, Lead::Kind::Stay);

    const Lead site = screens.about.press(300, 595, noGame);
    EXPECT_EQ(site.kind, Lead::Kind::OpenLink);
    EXPECT_EQ(site.link, Link::Site);
    EXPECT_EQ(site.earns, Achievement::ILoveTarvelo);
    EXPECT_EQ(screens.about.press(300, 300, noGame).kind, Lead::Kind::Stay);
}

// Catches a key the highscores take that they should not, or Delete not clearing: Delete clears
// the table and keeps the screen, to be drawn anew; any other key is left to close it.
TEST_F(ViewsTest, TheHighscoresTakeDeleteAlone) {
    highscores.record(fake.files, THighscore{"Ann", 50, 40, 46000.0});
    ASSERT_TRUE(fake.files.exists(kHighscoresFile));
    EXPECT_FALSE(screens.highscores.key('H', {}));
    EXPECT_EQ(highscores.highscoreTable[0].name, "Ann");
    const std::optional<Lead> del = screens.highscores.key(key::Delete, {});
    ASSERT_TRUE(del);
    EXPECT_EQ(del->kind, Lead::Kind::Redraw);
    EXPECT_NE(highscores.highscoreTable[0].name, "Ann");
}

}  // namespace
}  // namespace coilix::testing
