// Start-up: the two pictures, reading the kept state, and the first-run agreement.

#include "app/attempt.h"
#include "app/controls.h"
#include "app/form2.h"
#include "online/reports.h"

namespace coilix {

namespace {

constexpr const char* kTextResource = "Title";
constexpr const char* kFontName = "times new roman";
namespace text = controlText;

std::uint64_t seedFrom(const SystemTime& t) {
    return ((((std::uint64_t{t.year} * 13 + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) *
               60000 +
           std::uint64_t{t.second} * 1000 + t.milliseconds;
}

}  // namespace

void TForm2::FormCreate() {
    Window& window = platform_.window;
    window.setCursor(Cursor::AppStart);
    window.setCaption("Коиликс");
    window.setFramed(false);
    window.pinClientSize(600, 600);
    platform_.canvas.draw(0, 0, platform_.resources.bitmap("logo"));
    timer1->setInterval(2000);
    timer1->setEnabled(true);
    resumeRunningTime();
}

void TForm2::timer1Timer() {
    tidyProgramFolder(platform_.online.host.ownFile());
    timer1->setInterval(timer1->interval() - 1);
    if (timer1->interval() == 1999) {
        // The check downloads the newest version's number while the title shows, then waits for
        // what the end of start-up reads. Without an update site there is nothing to check.
        if (!platform_.online.addresses.update.empty()) offer_.startCheck();
        platform_.canvas.draw(0, 0, platform_.resources.bitmap("title"));
        return;
    }
    finishStartUp();
}

bool TForm2::firstRun() const {
    const Files& files = platform_.files;
    for (const char* name :
         {kAchievementsFile, kStatisticsFile, kSettingsFile, kSavedGameFile, kHighscoresFile}) {
        if (files.exists(name)) return false;
    }
    return true;
}

void TForm2::finishStartUp() {
    Window& window = platform_.window;
    const Files& files = platform_.files;
    window.setFramed(true);

    // Each file on its own: one that cannot be read keeps its defaults and the others load.
    std::string unreadable;
    auto load = [&unreadable](auto&& step) { attempt(unreadable, step); };
    load([&] { achievements.load(files); });
    settingsState = SettingsState{defaultSettings(), TSettings{}};
    load([&] { settingsState = loadSettings(files); });
    applyWindowMode(isOn(settings.fullScreen) ? 1 : 0);
    window.setSurfaceVisible(true);
    // The start-up pictures are not shown again.
    platform_.resources.release("logo");
    platform_.resources.release("title");

    Canvas& canvas = platform_.canvas;
    canvas.setFontName(kFontName);
    platform_.random.seed(seedFrom(platform_.clock.nowUtc()));
    game.data.gameState = kNoGame;
    flags.highscoresOpen = 0;
    flags.settingsOpen = 0;
    game.data.foodValue() = 1;
    flags.cheatsOpen = 0;
    startTime = platform_.clock.nowUtc();
    texts.load(platform_.resources.text(kTextResource));

    const int language = settings.language;
    window.setCaption(texts.text(language, line::Caption));
    window.nameBox().setText(texts.text(language, text::Player));
    offer_.setCaptions(language);

    // The agreements ship with the program; a folder that will not take them skips the
    // agreement, as a missing file does.
    for (const char* name : {kLicenseEnglish, kLicenseRussian}) {
        try {
            if (!files.exists(name)) {
                const std::string resource(name, std::string_view(name).size() - 4);
                files.write(name, platform_.resources.text(resource));
            }
        } catch (const std::exception&) {
        }
    }
    if (firstRun() && files.exists(kLicenseEnglish) && files.exists(kLicenseRussian)) {
        window.setCursor(Cursor::Default);
        window.setSurfaceVisible(false);
        window.setBackground(kCream);
        applyWindowMode(0);
        load([&] { offer_.showAgreement(kLicenseEnglish); });
    }

    statistics = freshStatistics();
    load([&] { statistics = loadStatistics(files); });
    flags.helpOpen = flags.aboutOpen = flags.saveButtonShown = 0;
    flags.confirmOpen = flags.feedbackOpen = 0;
    canvas.setFontColor(kBlack);
    canvas.setPenWidth(1);
    canvas.setBrushColor(kWhite);
    menus.openmenu();
    window.setCursor(isOn(settings.cursorsOn) ? Cursor::Custom1 : Cursor::Default);
    timer1->setEnabled(false);
    window.setIcon("appicon");
    startedUp_ = true;
    offer_.provideCheckInput();
    if (!unreadable.empty()) problems.report(unreadable);
}

}  // namespace coilix
