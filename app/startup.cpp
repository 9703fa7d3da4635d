// Start-up: the two pictures, reading the kept state, and the first-run agreement.

#include "app/attempt.h"
#include "app/form2.h"
#include "records/cp1251.h"

namespace coilix {

namespace {

constexpr const char* kTextResource = "Title";
constexpr const char* kFontName = "times new roman";
constexpr const char* kOldProgramFile = "Coilix(old).exe";
constexpr const char* kLicenseEnglish = "License_EN.txt";
constexpr const char* kLicenseRussian = "License_RU.txt";
constexpr Color kCream = 0xFFFBF0;

namespace text {
constexpr int Player = 2, NewUpdate = 3, Download = 4, ReadLicense = 5, NotNow = 6;
constexpr int Accept = 7, LicenseTitle = 8, Continue = 9, ChangeLanguage = 139;
}  // namespace text

std::uint64_t seedFrom(const SystemTime& t) {
    return ((((std::uint64_t{t.year} * 13 + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) *
               60000 +
           std::uint64_t{t.second} * 1000 + t.milliseconds;
}

// Lines of a text file in the single-byte code page, as UTF-8.
std::vector<std::string> readLines(const Files& files, const std::string& name) {
    std::vector<std::string> lines;
    const auto bytes = files.read(name);
    if (!bytes) return lines;
    std::string line;
    auto flush = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(fromCp1251(line));
        line.clear();
    };
    for (std::uint8_t byte : *bytes) {
        if (byte == '\n') {
            flush();
        } else {
            line.push_back(static_cast<char>(byte));
        }
    }
    if (!line.empty()) flush();
    return lines;
}

void forget(const Files& files, const char* name) {
    try {
        files.remove(name);
    } catch (const std::exception&) {
        // Left for the next start.
    }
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
    forget(platform_.files, kOldProgramFile);
    timer1->setInterval(timer1->interval() - 1);
    if (timer1->interval() == 1999) {
        // The update check starts here once the program has online services.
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
    window.lbl().setText(texts.text(language, text::NewUpdate));
    window.btnag().setCaption(texts.text(language, text::Download));
    window.btnchange().setCaption(texts.text(language, text::ReadLicense));
    window.btndisag().setCaption(texts.text(language, text::NotNow));
    window.check().setCaption(texts.text(language, text::Accept));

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
        load([&] { showAgreement(kLicenseEnglish); });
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
    if (!unreadable.empty()) problems.report(unreadable);
}

void TForm2::showAgreement(const std::string& file) {
    Window& window = platform_.window;
    const int language = settings.language;
    TextBox& memo = window.memo();
    memo.clear();
    for (const std::string& line : readLines(platform_.files, file)) memo.appendLine(line);
    memo.scrollToTop();
    window.lbl().setText(texts.text(language, text::LicenseTitle));
    window.lbl().setVisible(true);
    memo.setVisible(true);
    window.check().setVisible(true);
    window.btnag().setCaption(texts.text(language, text::Continue));
    window.btnag().setEnabled(window.check().checked());
    window.btnag().setVisible(true);
    window.btnchange().setCaption(texts.text(language, text::ChangeLanguage));
    window.btnchange().setVisible(true);
}

void TForm2::checkClick() {
    platform_.window.btnag().setEnabled(platform_.window.check().checked());
}

void TForm2::btnchangeClick() {
    Window& window = platform_.window;
    const Files& files = platform_.files;
    if (!firstRun()) return;  // the update offer's agreement view comes with online services
    if (!files.exists(kLicenseEnglish) || !files.exists(kLicenseRussian)) return;
    settings.language = settings.language == kEnglish ? kRussian : kEnglish;
    showAgreement(settings.language == kRussian ? kLicenseRussian : kLicenseEnglish);
    window.check().setCaption(texts.text(settings.language, text::Accept));
    window.setCaption(texts.text(settings.language, line::Caption));
}

void TForm2::btnagClick() {
    Window& window = platform_.window;
    if (window.btnag().caption() != texts.text(settings.language, text::Continue)) return;
    window.setSurfaceVisible(true);
    for (Control* control :
         std::initializer_list<Control*>{&window.lbl(), &window.memo(), &window.check(),
                                         &window.btnag(), &window.btnchange()}) {
        control->setVisible(false);
    }
    window.setBackground(kBlack);
    applyWindowMode(isOn(settings.fullScreen) ? 1 : 0);
    menus.openmenu();
}

// The update offer comes with online services; until then nothing shows it.
void TForm2::btndisagClick() {}

}  // namespace coilix
