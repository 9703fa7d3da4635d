// Start-up in two ticks, the first-run agreement, and the window's two shapes.

#include <filesystem>

#include "settings/settings_file.h"
#include "tests/support/program_fixture.h"

namespace coilix::testing {
namespace {

using fake::DrawOp;

class StartUpTest : public ::testing::Test {
  protected:
    fake::FakePlatform fake;
    WholeProgram form{fake.platform};
    fake::FakeWindow& window = fake.window;
    OfferControls controls{form.offer};
    const std::string& text(Language language, int line) { return form.texts.text(language, line); }
};

// Catches a start-up that does its work in the wrong tick or skips a step: the logo in the
// frameless window, then the title picture, then the files, the texts and, on a first run, the
// agreement over a menu drawn behind it.
TEST_F(StartUpTest, AFirstRunShowsTheLogoTheTitleAndThenTheAgreement) {
    // The program an installed update replaced, beside the program.
    const Files programFolder(fake.host.own.parent_path());
    programFolder.write("Coilix(old).exe", {1, 2, 3});
    form.create();
    EXPECT_FALSE(window.framed);
    EXPECT_EQ((std::pair{window.width, window.height}), (std::pair{600, 600}));
    EXPECT_EQ(window.cursor, Cursor::AppStart);
    EXPECT_EQ(fake.canvas.sprites(), std::vector<std::string>{"logo"});
    EXPECT_TRUE(form.startUp.picturesTimer().enabled());
    EXPECT_EQ(form.startUp.picturesTimer().interval(), 2000);

    fake.canvas.clear();
    ASSERT_TRUE(fake::fire(form.startUp.picturesTimer()));
    EXPECT_EQ(form.startUp.picturesTimer().interval(), 1999);
    EXPECT_EQ(fake.canvas.sprites(), std::vector<std::string>{"title"});
    EXPECT_FALSE(programFolder.exists("Coilix(old).exe"));
    EXPECT_FALSE(window.framed) << "the frame comes with the second tick";

    ASSERT_TRUE(fake::fire(form.startUp.picturesTimer()));
    EXPECT_FALSE(form.startUp.picturesTimer().enabled());
    EXPECT_TRUE(window.framed);
    EXPECT_EQ(window.caption, "Coilix");
    EXPECT_EQ(window.icon, "appicon");
    EXPECT_EQ(window.cursor, Cursor::Custom1);
    EXPECT_EQ(form.achievements.at(Achievement::DayInGame).goal, 86400);
    EXPECT_EQ(form.statistics.scoreMin, 9999999);
    EXPECT_EQ(form.navigator.state().screen, Screen::MainMenu)
        << "the menu waits behind the agreement";

    // The agreement, in English, with the shipped texts put into the data folder.
    EXPECT_TRUE(fake.files.exists("License_EN.txt"));
    EXPECT_TRUE(fake.files.exists("License_RU.txt"));
    EXPECT_FALSE(window.surfaceShown);
    EXPECT_EQ(window.background, 0xFFFBF0u);
    EXPECT_EQ(controls.title.text(), "License agreement");
    EXPECT_TRUE(controls.title.visible());
    ASSERT_FALSE(controls.text.lines.empty());
    EXPECT_EQ(controls.text.lines.front(), "COILIX - END-USER LICENCE AGREEMENT");
    EXPECT_TRUE(controls.text.shown && controls.text.scrolledToTop);
    EXPECT_EQ(controls.agree.caption(), "Continue");
    EXPECT_TRUE(controls.agree.visible());
    EXPECT_FALSE(controls.agree.enabled()) << "Continue waits for the tick";
    EXPECT_EQ(controls.change.caption(), "Change language");
    EXPECT_TRUE(controls.accept.visible());
    EXPECT_FALSE(controls.notNow.visible());
}

// Catches an update check or installation that asks the site in a rush: unless a test shortens
// it, the pause the program hands its threads after each download is five seconds.
TEST_F(StartUpTest, TheThreadsPauseFiveSecondsAfterEachDownload) {
    EXPECT_EQ(form.offer.downloadPauseMs(), 5000);
}

// Catches an agreement that can be passed without the tick, loses the tick or the language on
// "Change language", or opens the menu in another language than the one chosen.
TEST_F(StartUpTest, TheAgreementSwitchesLanguageAndContinuesToTheMenuInIt) {
    startUp(form);
    ASSERT_FALSE(window.surfaceShown);

    controls.accept.click();
    EXPECT_TRUE(controls.agree.enabled());
    controls.accept.click();
    EXPECT_FALSE(controls.agree.enabled()) << "unticking disables Continue again";
    controls.accept.click();

    controls.change.click();
    EXPECT_EQ(form.settings.language, Language::Russian);
    ASSERT_FALSE(controls.text.lines.empty());
    EXPECT_EQ(controls.text.lines.front(),
              "КОИЛИКС — ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ С КОНЕЧНЫМ ПОЛЬЗОВАТЕЛЕМ");
    EXPECT_EQ(window.caption, "Коиликс");
    EXPECT_EQ(controls.title.text(), text(Language::Russian, 8));
    EXPECT_EQ(controls.agree.caption(), text(Language::Russian, 9));
    EXPECT_EQ(controls.accept.caption(), text(Language::Russian, 7));
    EXPECT_EQ(controls.change.caption(), text(Language::Russian, 139));
    EXPECT_TRUE(controls.accept.ticked);
    EXPECT_TRUE(controls.agree.enabled()) << "the tick is kept";

    fake.canvas.clear();
    controls.agree.click();
    EXPECT_TRUE(window.surfaceShown);
    EXPECT_EQ(window.background, kBlack);
    for (const Control* control :
         std::initializer_list<const Control*>{&controls.title, &controls.text, &controls.accept,
                                               &controls.agree, &controls.change}) {
        EXPECT_FALSE(control->visible());
    }
    EXPECT_EQ(form.navigator.state().screen, Screen::MainMenu);
    EXPECT_TRUE(fake.canvas.findText(text(Language::Russian, 11))) << "the menu's title in Russian";
}

// Catches a control of the agreement, the update offer or the feedback screens made in another
// place, font or order (a later one lies over an earlier one, and the Tab key follows the order):
// the program makes them laid out for the 600 x 600 window, "Continue" disabled.
TEST_F(StartUpTest, TheControlsAreMadeInTheirPlacesAndOrder) {
    using Kind = fake::MadeControl::Kind;
    const ControlFont none, title{"Tahoma", 27}, text{"Tahoma", 16};
    const std::vector<fake::MadeControl> expected{
        {Kind::Label, {8, 8, 241, 33}, title},        {Kind::TextBox, {0, 47, 600, 499}, text},
        {Kind::Button, {175, 552, 250, 25}, none},     // the other view or language
        {Kind::Button, {0, 575, 75, 25}, none},        // "Continue" or "Download"
        {Kind::CheckBox, {81, 575, 369, 25}, none},    // the agreement accepted
        {Kind::Button, {525, 575, 75, 25}, none},      // "Not now"
        {Kind::ProgressBar, {0, 544, 600, 56}, none},  // over the buttons
        {Kind::EditBox, {193, 240, 185, 89}, text},    // the feedback's text
        {Kind::Button, {248, 389, 75, 25}, none},      // Send
    };
    ASSERT_EQ(window.made.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const fake::MadeControl& made = window.made[i];
        const Bounds& b = made.bounds;
        EXPECT_EQ(made, expected[i]) << i << ": kind " << int(made.kind) << " at (" << b.left
                                     << ", " << b.top << ", " << b.width << ", " << b.height
                                     << ") in " << made.font.family << " " << made.font.pixelSize;
    }
    EXPECT_FALSE(controls.agree.enabled());
}

// Catches an agreement shown when it must not be: with a data file already there, or when the
// folder will not take the shipped texts, start-up goes straight to the menu.
TEST_F(StartUpTest, NoAgreementOnALaterRunOrWithoutTheTexts) {
    const struct Case {
        const char* name;
        std::function<void(fake::FakePlatform&)> prepare;
    } cases[] = {
        {"a later run", [](fake::FakePlatform& p) { p.files.write("Statistics.bin", {}); }},
        {"no Russian text",
         [](fake::FakePlatform& p) {
             std::filesystem::create_directory(p.folder.path() / "License_RU.txt");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::FakePlatform other;
        c.prepare(other);
        WholeProgram program(other.platform);
        startUp(program);
        EXPECT_TRUE(other.window.surfaceShown);
        EXPECT_FALSE(program.offer.title().visible());
        EXPECT_EQ(program.navigator.state().screen, Screen::MainMenu);
        EXPECT_TRUE(other.canvas.findText("MENU"));
    }
}

// Catches full screen lost at start or a surface not made of whole cells: a Settings.bin with
// the full-screen flag starts maximised with a 1360 x 740 surface for a 1366 x 741 client area,
// after the splash in the 600 x 600 window.
TEST_F(StartUpTest, AFullScreenSettingsFileStartsMaximised) {
    TSettings full = defaultSettings();
    full.fullScreen = 1;
    saveSettings(fake.files, SettingsState{full, TSettings{}});
    form.create();
    fake::fire(form.startUp.picturesTimer());
    EXPECT_FALSE(window.maximised);
    EXPECT_EQ(fake.canvas.width(), 600);

    fake.canvas.clear();
    fake::fire(form.startUp.picturesTimer());
    EXPECT_TRUE(window.maximised);
    EXPECT_EQ((std::pair{fake.canvas.width(), fake.canvas.height()}), (std::pair{1360, 740}));
    const auto boxes = fake.canvas.roundRects();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ((std::pair{boxes[0].x, boxes[0].right}), (std::pair{226, 1133}));
}

// Catches a surface that ignores the size the window system really gave, or follows it in the
// fixed window: in full screen a smaller client area rounds down to whole cells and the screen is
// drawn anew for it; back in the window the surface is 600 x 600 again.
TEST_F(StartUpTest, TheSurfaceFollowsTheClientAreaInFullScreenOnly) {
    startUp(form);
    acceptAgreement(form, window);
    form.windowMode.apply(WindowShape::FullScreen);
    form.screens.menus.main.paint();
    fake.canvas.clear();
    form.resize(1004, 709);
    EXPECT_EQ((std::pair{fake.canvas.width(), fake.canvas.height()}), (std::pair{1000, 700}));
    const auto boxes = fake.canvas.roundRects();
    ASSERT_FALSE(boxes.empty()) << "the menu is drawn anew";
    EXPECT_EQ((std::pair{boxes[0].x, boxes[0].right}), (std::pair{166, 833}));

    form.windowMode.apply(WindowShape::Normal);
    EXPECT_FALSE(window.maximised);
    EXPECT_EQ((std::pair{window.width, window.height}), (std::pair{600, 600}));
    EXPECT_EQ((std::pair{fake.canvas.width(), fake.canvas.height()}), (std::pair{600, 600}));
    form.resize(1004, 709);
    EXPECT_EQ(fake.canvas.width(), 600) << "the fixed window keeps its surface";
}

// Catches a close during the splash that writes defaults over the player's files, and presses
// or keys that act on the pictures.
TEST_F(StartUpTest, TheSplashIgnoresInputAndAnEarlyCloseWritesNothing) {
    TSettings mine = defaultSettings();
    mine.speedDelay = 120;
    saveSettings(fake.files, SettingsState{mine, TSettings{}});
    const auto before = fake.files.read("Settings.bin");
    form.create();
    fake.canvas.clear();
    form.press(595, 5);  // the MENU tab's corner, whose text is not loaded yet
    form.pointerMoved(300, 170);
    form.keyDown('B', {});
    EXPECT_TRUE(fake.canvas.ops.empty());
    EXPECT_EQ(form.session.game().data().gameState, GameState::NoGame);

    EXPECT_TRUE(closeWindow(form));
    EXPECT_EQ(fake.files.read("Settings.bin"), before);
    EXPECT_FALSE(fake.files.exists("Statistics.bin"));
    EXPECT_FALSE(fake.files.exists("Achievements.bin"));
}

}  // namespace
}  // namespace coilix::testing
