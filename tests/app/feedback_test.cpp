// The bug report and the rating: their screens, the stars, the text box's placeholder, and what
// Send sends to the web form, or why it sends nothing.

#include <string>
#include <tuple>
#include <vector>

#include "online/reports.h"
#include "tests/support/navigator_fixture.h"

namespace coilix::testing {
namespace {

const std::string kFeedbackForm = "https://forms.example/d/e/form/formResponse";
// The most bytes a feedback request may have.
constexpr std::size_t kLimit = 8000;
const std::string kBugPlaceholder = "Describe the problem and actions lead to it";
const std::string kRatingPlaceholder = "Here you can add your commentary";

class FeedbackTest : public NavigatorTest {
  protected:
    FeedbackTest() {
        settings.installId = "2026.12.2.15.10.30.0.";
        fake.host.own = "/opt/games/coilix-bin";
    }

    // Through the PROGRAMME box, then the tab in the lower-left or lower-right corner.
    void openBugReport() {
        navigator.press(300, 400);
        navigator.press(5, 595);
    }
    void openRating() {
        navigator.press(300, 400);
        navigator.press(595, 595);
    }
    // The rating or the bug report opened anew at any size, as a player does: the MENU tab, the
    // PROGRAMME box, then the tab in its corner. Only the screen's own drawing stays on the
    // canvas.
    void openAnew(bool rating) {
        const auto middle = [this](const Rect& r) {
            navigator.press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        };
        if (navigator.state().screen != Screen::MainMenu) middle(screens.tabs.menuTabRegion());
        middle(layout::menuBox(3, fake.canvas.width(), fake.canvas.height()));
        ASSERT_EQ(navigator.state().screen, Screen::ProgrammeMenu);
        fake.canvas.clear();
        middle(rating ? *menus.programme.rateTabRegion() : menus.programme.reportTabRegion());
    }
    // What the player typed, after clicking into the box.
    void type(std::vector<std::string> lines) {
        box().press();
        box().content = std::move(lines);
    }
    // The star picture drawn last, and where.
    ::testing::AssertionResult starsShown(const std::string& picture) const {
        const auto sprites = fake.canvas.opsOf(fake::DrawOp::Sprite);
        if (sprites.empty()) return ::testing::AssertionFailure() << "no picture drawn";
        const fake::DrawOp& last = sprites.back();
        if (last.text != picture || last.x != 50 || last.y != 60) {
            return ::testing::AssertionFailure()
                   << "last drawn " << last.text << " at (" << last.x << ", " << last.y << ")";
        }
        return ::testing::AssertionSuccess();
    }
    // The request of a rating without a comment.
    static std::string ratingRequest(int stars) {
        return kFeedbackForm +
               "?entry.750461711=Coilix(rating)&entry.2078020227=UserID2026.12.2.15.10.30.0."
               "&entry.555925212=" +
               std::to_string(stars) + "&submit=Submit";
    }
    bool feedbackControlsShown() { return box().shown || send().state.shown; }

    fake::FakeEditBox& box() { return fake::of(feedback.box()); }
    fake::FakeButton& send() { return fake::of(feedback.send()); }
};

// Guards the opening steps at three sizes, where Round differs from div and from rounding halves
// up (750 / 20 = 37.5 gives 38, 750 / 60 = 12.5 gives 12, 770 / 20 = 38.5 gives 38, 770 / 60 =
// 12.8 gives 13): the centred title, the star strip only on the rating screen, the box with its
// placeholder and the Send button placed by their formulas and shown, the MENU tab, and the
// rating of an earlier visit cleared.
TEST_F(FeedbackTest, EachScreenOpensLaidOutBySize) {
    struct Place {
        int left, top, width, height;
    };
    const struct {
        int w, h;
        int titleTop, titleSize, reportX, rateX;
        Point stars;
        Place box, button;
    } sizes[] = {
        {600, 600, 10, 30, 210, 270, {50, 60}, {50, 200, 500, 300}, {50, 500, 500, 50}},
        {1370, 750, 12, 38, 571, 647, {435, 75}, {114, 250, 1141, 375}, {114, 625, 1141, 62}},
        {1370, 770, 13, 38, 571, 647, {435, 77}, {114, 256, 1141, 385}, {114, 641, 1141, 64}},
    };
    for (const auto& c : sizes) {
        for (const bool rating : {false, true}) {
            const std::string titleText = rating ? "RATE" : "REPORT A BUG";
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + titleText);
            fake.canvas.resize(c.w, c.h);
            // Three stars chosen on an earlier visit: the third cell's middle.
            openAnew(true);
            navigator.press(c.w / 2, c.h / 10 + 50);
            ASSERT_EQ(feedback.rating(), 3);
            openAnew(rating);

            EXPECT_EQ(feedback.rating(), 0);
            EXPECT_NE(navigator.state().screen, Screen::ProgrammeMenu);
            EXPECT_EQ(navigator.state().screen, (rating ? Screen::Rating : Screen::BugReport));
            EXPECT_EQ(feedback.subject(), rating ? "Coilix rating" : "Coilix bug");
            const auto title = fake.canvas.findText(titleText);
            ASSERT_TRUE(title);
            EXPECT_EQ(std::tuple(title->x, title->y, title->fontSize),
                      std::tuple(rating ? c.rateX : c.reportX, c.titleTop, c.titleSize));
            const auto sprites = fake.canvas.opsOf(fake::DrawOp::Sprite);
            if (rating) {
                ASSERT_EQ(sprites.size(), 1u);
                EXPECT_EQ(std::tuple(sprites[0].text, sprites[0].x, sprites[0].y),
                          std::tuple(std::string("star0"), c.stars.x, c.stars.y));
            } else {
                EXPECT_TRUE(sprites.empty());
            }
            EXPECT_EQ(std::tuple(box().left, box().top, box().width, box().height),
                      std::tuple(c.box.left, c.box.top, c.box.width, c.box.height));
            EXPECT_TRUE(box().shown);
            EXPECT_EQ(box().content,
                      std::vector<std::string>{rating ? kRatingPlaceholder : kBugPlaceholder});
            const fake::FakeButton& send = this->send();
            EXPECT_EQ(std::tuple(send.left, send.top, send.width, send.height),
                      std::tuple(c.button.left, c.button.top, c.button.width, c.button.height));
            EXPECT_TRUE(send.state.shown);
            EXPECT_EQ(send.state.content, "Send");
            const std::vector<std::string> texts = fake.canvas.texts();
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.back(), "MENU");
        }
    }
}

// Guards a resize of the full-screen window while the rating screen shows: the screen is drawn
// anew at the new size with the stars chosen and the player's text, not replaced by a menu.
TEST_F(FeedbackTest, AResizeRedrawsTheScreenWithItsChoices) {
    windowMode.apply(WindowShape::FullScreen);
    const int w = fake.canvas.width();
    ASSERT_EQ(w, 1360);
    navigator.press(680, 500);   // PROGRAMME
    navigator.press(1355, 735);  // RATE
    ASSERT_EQ(navigator.state().screen, Screen::Rating);
    navigator.press(w / 2 - 100, fake.canvas.height() / 10 + 50);  // the second cell
    box().content = {"Keep me"};
    fake.canvas.clear();
    windowMode.resize(1004, 709);
    ASSERT_EQ(std::pair(fake.canvas.width(), fake.canvas.height()), std::pair(1000, 700));
    EXPECT_EQ(navigator.state().screen, Screen::Rating);
    EXPECT_NE(navigator.state().screen, Screen::MainMenu);
    const auto title = fake.canvas.findText("RATE");
    ASSERT_TRUE(title);
    EXPECT_EQ(std::tuple(title->y, title->fontSize), std::tuple(12, 35));
    const auto sprites = fake.canvas.opsOf(fake::DrawOp::Sprite);
    ASSERT_FALSE(sprites.empty());
    EXPECT_EQ(std::tuple(sprites.back().text, sprites.back().x, sprites.back().y),
              std::tuple(std::string("star2"), 250, 70));
    EXPECT_EQ(std::tuple(box().left, box().top, box().width, box().height),
              std::tuple(83, 233, 833, 350));
    EXPECT_EQ(box().content, std::vector<std::string>{"Keep me"});
    EXPECT_TRUE(box().shown && send().state.shown);
    EXPECT_EQ(fake.canvas.texts().back(), "MENU");
}

// Guards the way in and out: each tab of the PROGRAMME menu opens its screen; the MENU tab
// leaves it with the controls hidden and nothing sent.
TEST_F(FeedbackTest, TheTabsOpenTheScreensAndMenuLeavesThem) {
    fake.online.addresses.feedback = kFeedbackForm;
    for (const bool rating : {false, true}) {
        SCOPED_TRACE(rating ? "rating" : "bug report");
        rating ? openRating() : openBugReport();
        EXPECT_EQ(feedback.subject(), rating ? "Coilix rating" : "Coilix bug");
        EXPECT_EQ(navigator.state().screen, (rating ? Screen::Rating : Screen::BugReport));
        EXPECT_TRUE(box().shown && send().state.shown);
        EXPECT_TRUE(menuTabOnTop());
        navigator.press(590, 5);
        EXPECT_FALSE(feedbackControlsShown());
        EXPECT_NE(navigator.state().screen, (rating ? Screen::Rating : Screen::BugReport));
        EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
    }
    EXPECT_TRUE(fake.network.asked.empty());
}

// Guards the hover: over cell K the strip shows K stars, elsewhere the rating chosen; a press
// chooses without drawing, and the next movement shows the choice.
TEST_F(FeedbackTest, TheStarsFollowThePointerAndShowTheChoice) {
    openRating();
    const struct {
        bool press;
        int x, y;
        const char* shown;  // after a movement; nullptr after a press: nothing drawn
    } steps[] = {
        {false, 300, 100, "star3"}, {false, 300, 200, "star0"}, {false, 100, 100, "star1"},
        {false, 549, 159, "star5"}, {true, 400, 100, nullptr},  {false, 300, 300, "star4"},
        {false, 200, 61, "star2"},  {false, 20, 100, "star4"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.x) + ", " + std::to_string(s.y));
        fake.canvas.clear();
        if (s.press) {
            navigator.press(s.x, s.y);
            EXPECT_TRUE(fake.canvas.sprites().empty());
        } else {
            navigator.hover(s.x, s.y);
            EXPECT_TRUE(starsShown(s.shown));
        }
    }
}

// Guards the cells' edges, strict on all four sides: a press on the border between two cells or
// on the strip's outline selects nothing; a pixel inside selects its cell.
TEST_F(FeedbackTest, APressChoosesOnlyStrictlyInsideACell) {
    const struct {
        int x, y, rating;
    } cases[] = {
        {150, 100, 0}, {50, 100, 0}, {550, 100, 0}, {100, 60, 0}, {100, 160, 0}, {151, 100, 2},
        {149, 100, 1}, {51, 100, 1}, {549, 100, 5}, {100, 61, 1}, {100, 159, 1}, {350, 100, 0},
    };
    openRating();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        openAnew(true);  // no stars chosen
        navigator.press(c.x, c.y);
        EXPECT_EQ(feedback.rating(), c.rating);
    }
}

// Guards the stars' guard: they live only while the rating screen shows, not on the bug report
// and not after the MENU tab left the rating screen.
TEST_F(FeedbackTest, TheStarsLiveOnlyOnTheRatingScreen) {
    openBugReport();
    navigator.press(300, 100);
    navigator.hover(300, 100);
    EXPECT_EQ(feedback.rating(), 0);
    EXPECT_TRUE(fake.canvas.sprites().empty());

    navigator.press(590, 5);  // the MENU tab
    openRating();
    navigator.press(590, 5);
    fake.canvas.clear();
    navigator.press(300, 100);
    navigator.hover(300, 100);
    EXPECT_EQ(feedback.rating(), 0);
    EXPECT_TRUE(fake.canvas.sprites().empty());
}

// Guards the click into the box: it removes either placeholder in the current language, whole,
// and keeps anything the player wrote, also a placeholder below the first line.
TEST_F(FeedbackTest, AClickIntoTheBoxRemovesOnlyThePlaceholder) {
    const struct {
        Language language;
        std::vector<std::string> before, after;
    } cases[] = {
        {Language::English, {kBugPlaceholder}, {}},
        {Language::English, {kRatingPlaceholder}, {}},
        {Language::English, {"My text"}, {"My text"}},
        {Language::English, {"My text", kBugPlaceholder}, {"My text", kBugPlaceholder}},
        {Language::English, {kBugPlaceholder + " and more"}, {kBugPlaceholder + " and more"}},
        {Language::Russian, {kBugPlaceholder}, {kBugPlaceholder}},
    };
    openBugReport();
    for (const auto& c : cases) {
        settings.language = c.language;
        box().content = c.before;
        box().press();
        EXPECT_EQ(box().content, c.after)
            << c.before.front() << " in language " << static_cast<int>(c.language);
    }
    settings.language = Language::Russian;
    box().content = {texts.text(Language::Russian, 137)};
    feedback.feedbackBoxPressed();
    EXPECT_TRUE(box().content.empty()) << "the Russian placeholder";
}

// Guards the refusals: the untouched bug placeholder, a text starting with an empty line, an
// empty box, and a rating without a star keep the screen and send nothing.
TEST_F(FeedbackTest, SendRefusesWhatCannotBeSent) {
    fake.online.addresses.feedback = kFeedbackForm;
    const struct {
        const char* what;
        bool rating;
        std::vector<std::string> lines;
    } cases[] = {
        {"bug placeholder", false, {kBugPlaceholder}},
        {"empty first line", false, {"", "text below"}},
        {"empty box", false, {}},
        {"rating without a star", true, {"Nice game"}},
        {"rating placeholder without a star", true, {kRatingPlaceholder}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openAnew(c.rating);
        box().content = c.lines;
        fake.canvas.clear();
        send().click();
        EXPECT_TRUE(box().shown && send().state.shown);
        EXPECT_EQ(navigator.state().screen, (c.rating ? Screen::Rating : Screen::BugReport));
        EXPECT_TRUE(fake.canvas.ops.empty());
        EXPECT_EQ(settings.ratingSent, 0);
    }
    EXPECT_TRUE(fake.network.asked.empty());
}

// Guards the request: the kind, the identifier, the stars, one encoded pair per line in order
// (spaces, "&", "+" and Cyrillic), no comment pair for the untouched rating placeholder, the
// program's file name as the agent; the screen closes to the main menu, and a rating is marked
// sent.
TEST_F(FeedbackTest, SendSendsTheExactRequest) {
    fake.online.addresses.feedback = kFeedbackForm;
    const std::string head = kFeedbackForm + "?entry.750461711=";
    const std::string id = "&entry.2078020227=UserID2026.12.2.15.10.30.0.";
    const struct {
        const char* what;
        bool rating;
        int starX;  // a press in the strip's row before Send; 0 for none
        std::vector<std::string> lines;
        std::string url;
    } cases[] = {
        {"bug report with two lines",
         false,
         0,
         {"Snake hits a wall & dies", "2+2 Змея"},
         head + "Coilix(bug)" + id +
             "&entry.1779644686=Snake%20hits%20a%20wall%20%26%20dies"
             "&entry.1779644686=2%2B2%20%D0%97%D0%BC%D0%B5%D1%8F&submit=Submit"},
        {"four stars, untouched comment", true, 400, {kRatingPlaceholder}, ratingRequest(4)},
        {"one star with a comment",
         true,
         100,
         {"So-so"},
         head + "Coilix(rating)" + id + "&entry.555925212=1&entry.1779644686=So-so&submit=Submit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings.ratingSent = 0;
        fake.network.asked.clear();
        fake.network.agents.clear();
        fake.network.answers = {{c.url, {true, "<html>thanks</html>"}}};
        c.rating ? openRating() : openBugReport();
        if (c.starX != 0) navigator.press(c.starX, 100);
        if (c.lines.front() != kRatingPlaceholder) type(c.lines);
        send().click();
        EXPECT_FALSE(feedbackControlsShown());
        EXPECT_NE(navigator.state().screen, (c.rating ? Screen::Rating : Screen::BugReport));
        EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
        EXPECT_EQ(settings.ratingSent, c.rating ? 1 : 0);
        ASSERT_TRUE(fake.ui.waitAndRun());
        EXPECT_EQ(fake.network.asked, std::vector<std::string>{c.url});
        EXPECT_EQ(fake.network.agents, std::vector<std::string>{"coilix-bin"});
        EXPECT_NE(navigator.state().screen, Screen::ExitQuestion)
            << "a request that went through asks nothing";
        EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
    }
}

// Guards the box's bound: what the player types or pastes is taken up to the last whole
// character whose request still fits in 8000 bytes (a Cyrillic letter costs 6, an emoji 12, each
// line 18 more; a rating's stars 18 more), so one more character of it would not fit; the request
// sent is the box's lines and within the bound.
TEST_F(FeedbackTest, TheBoxTakesNoMoreThanTheRequestCarries) {
    fake.online.addresses.feedback = kFeedbackForm;
    std::string lines;
    for (int i = 0; i < 2000; ++i) lines += "line\n";
    std::string report;
    for (int i = 0; i < 1000; ++i) report += "Змея прошла сквозь стену 😀\n\nи ";
    const struct {
        const char* what;
        bool rating;
        std::string text;
    } cases[] = {
        {"ASCII", false, std::string(20000, 'a')},
        {"ASCII rating", true, std::string(20000, 'a')},
        {"Cyrillic", false,
         [] {
             std::string t;
             for (int i = 0; i < 20000; ++i) t += "ж";
             return t;
         }()},
        {"emoji rating", true,
         [] {
             std::string t;
             for (int i = 0; i < 5000; ++i) t += "😀";
             return t;
         }()},
        {"short lines", false, lines},
        {"a long bug report", false, report},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings.ratingSent = 0;
        c.rating ? openRating() : openBugReport();
        feedback.feedbackBoxPressed();
        box().type(c.text);
        const std::vector<std::string> kept = box().lines();
        std::string joined;
        for (const std::string& line : kept) joined += (joined.empty() ? "" : "\n") + line;
        ASSERT_LT(joined.size(), c.text.size());
        ASSERT_EQ(c.text.compare(0, joined.size(), joined), 0) << "a beginning of the text";
        // The next character, with the line breaks before it.
        std::size_t next = joined.size();
        while (c.text[next] == '\n') ++next;
        do ++next;
        while ((static_cast<unsigned char>(c.text[next]) & 0xC0) == 0x80);
        fake::FakeEditBox longer;
        longer.setText(c.text.substr(0, next));
        const int stars = c.rating ? 3 : 0;
        const std::string id = settings.installId;
        EXPECT_LE(feedbackQuery(kFeedbackForm, id, stars, kept).size(), kLimit);
        EXPECT_GT(feedbackQuery(kFeedbackForm, id, stars, longer.lines()).size(), kLimit);

        if (c.rating) navigator.press(300, 100);
        fake.network.asked.clear();
        send().click();
        ASSERT_TRUE(fake.ui.waitAndRun());
        ASSERT_EQ(fake.network.asked.size(), 1u);
        EXPECT_EQ(fake.network.asked[0], feedbackQuery(kFeedbackForm, id, stars, kept));
        EXPECT_LE(fake.network.asked[0].size(), kLimit);
        navigator.press(400, 330);  // NO, after the failure's exit question
    }
}

// Guards the request of a box that holds more than the bound, as a box wrapped anew at another
// width can: only the beginning that fits in 8000 bytes is sent.
TEST_F(FeedbackTest, AnOverfullBoxSendsTheBeginningThatFits) {
    fake.online.addresses.feedback = kFeedbackForm;
    openBugReport();
    type(std::vector<std::string>(600, "Ошибка"));
    send().click();
    ASSERT_TRUE(fake.ui.waitAndRun());
    ASSERT_EQ(fake.network.asked.size(), 1u);
    const std::string& sent = fake.network.asked[0];
    EXPECT_LE(sent.size(), kLimit);
    // One more letter costs 6 bytes, or 24 with the pair of a new line.
    EXPECT_GT(sent.size() + 24, kLimit);
    const std::string whole = feedbackQuery(kFeedbackForm, settings.installId, 0, box().lines());
    const std::size_t text = sent.size() - std::string("&submit=Submit").size();
    EXPECT_EQ(whole.compare(0, text, sent, 0, text), 0) << "a beginning of the whole request";
}

// Guards the RATE tab after a rating: the PROGRAMME menu no longer draws it, and its corner no
// longer opens the rating screen.
TEST_F(FeedbackTest, AfterARatingTheRateTabIsGone) {
    fake.online.addresses.feedback = kFeedbackForm;
    fake.network.answers[ratingRequest(4)] = {};
    openRating();
    navigator.press(400, 100);
    send().click();
    ASSERT_TRUE(fake.ui.waitAndRun());
    fake.canvas.clear();
    navigator.press(300, 400);
    ASSERT_EQ(navigator.state().screen, Screen::ProgrammeMenu);
    EXPECT_FALSE(fake.canvas.findText("RATE"));
    navigator.press(595, 595);
    EXPECT_NE(navigator.state().screen, Screen::Rating);
    EXPECT_FALSE(box().shown);
}

// Guards a failed request, refused or unanswered: the exit question shows over the main menu once
// the answer is back; the rating stays marked sent.
TEST_F(FeedbackTest, AFailedRequestAsksWhetherToExit) {
    fake.online.addresses.feedback = kFeedbackForm;
    const std::string url = ratingRequest(2);
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "error answer" : "no answer");
        fake.network.answers.clear();
        if (answered) fake.network.answers[url] = {false, "Server error"};
        settings.ratingSent = 0;
        openRating();
        navigator.press(200, 100);
        send().click();
        EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
        fake.canvas.clear();
        ASSERT_TRUE(fake.ui.waitAndRun());
        EXPECT_EQ(fake.network.asked.back(), url);
        EXPECT_EQ(navigator.state().screen, Screen::ExitQuestion);
        EXPECT_NE(navigator.state().screen, Screen::MainMenu);
        EXPECT_TRUE(fake.canvas.findText(texts.text(Language::English, 113)));
        EXPECT_TRUE(menuTabOnTop());
        EXPECT_EQ(settings.ratingSent, 1);
        EXPECT_TRUE(fake.window.messages.empty()) << "the question alone, no message box";
        navigator.press(400, 330);  // NO: back to the main menu
        ASSERT_EQ(navigator.state().screen, Screen::MainMenu);
    }
}

// Guards the failure that comes back after the player has left the main menu: the screen or
// game that shows now is not covered by the exit question, and one message box in the player's
// language says that the message could not be sent.
TEST_F(FeedbackTest, ALateFailureIsToldInAMessageBox) {
    fake.online.addresses.feedback = kFeedbackForm;
    const struct {
        const char* what;
        Language language;
        int key;  // pressed after Send; 0 for a press of the PROGRAMME box instead
        std::string message;
    } cases[] = {
        {"PROGRAMME menu", Language::English, 0, "Your message could not be sent."},
        {"statistics", Language::Russian, 'C', "Не удалось отправить сообщение."},
        {"a new game", Language::English, 'B', "Your message could not be sent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings.language = c.language;
        fake.window.messages.clear();
        openBugReport();
        type({"Broken"});
        send().click();
        ASSERT_EQ(navigator.state().screen, Screen::MainMenu);
        c.key != 0 ? press(c.key) : navigator.press(300, 400);
        ASSERT_NE(navigator.state().screen, Screen::MainMenu);
        const bool running = session.game().data().gameState == GameState::Running;
        fake.canvas.clear();
        ASSERT_TRUE(fake.ui.waitAndRun());
        EXPECT_EQ(fake.window.messages, std::vector<std::string>{c.message});
        EXPECT_NE(navigator.state().screen, Screen::ExitQuestion);
        EXPECT_EQ(session.game().data().gameState == GameState::Running, running);
        EXPECT_TRUE(fake.canvas.ops.empty());
        navigator.press(590, 5);  // the MENU tab, back to the main menu
    }
    EXPECT_TRUE(fake.window.errors.empty());
}

// Guards a program without a web form: Send closes the screen as always, sends nothing, asks
// nothing afterwards, and does not mark a rating sent that never left.
TEST_F(FeedbackTest, WithoutAFormAddressNothingIsSent) {
    for (const bool rating : {false, true}) {
        SCOPED_TRACE(rating ? "rating" : "bug report");
        rating ? openRating() : openBugReport();
        if (rating) navigator.press(300, 100);
        type({"Some text"});
        send().click();
        EXPECT_FALSE(feedbackControlsShown());
        EXPECT_EQ(navigator.state().screen, Screen::MainMenu);
        EXPECT_NE(navigator.state().screen, Screen::ExitQuestion);
        EXPECT_EQ(fake.ui.runPosted(), 0);
        EXPECT_EQ(settings.ratingSent, 0);
    }
    EXPECT_TRUE(fake.network.asked.empty());
}

}  // namespace
}  // namespace coilix::testing
