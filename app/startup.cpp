#include "app/startup.h"

#include "app/attempt.h"
#include "app/controls.h"
#include "game/saved_game.h"
#include "online/install_worker.h"
#include "online/reports.h"
#include "online/self_update.h"
#include "text/lines.h"

namespace coilix {

namespace {

constexpr const char* kTextResource = "Title";
constexpr const char* kFontName = "times new roman";
std::uint64_t seedFrom(const SystemTime& t) {
    return ((((std::uint64_t{t.year} * 13 + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) *
               60000 +
           std::uint64_t{t.second} * 1000 + t.milliseconds;
}

}  // namespace

StartUp::StartUp(StartUpContext context)
    : c_(std::move(context)),
      picturesTimer_(c_.timers.createTimer([this] { tick(); }, TimerPrecision::Coarse)) {
    picturesTimer_->setInterval(2000);
    picturesTimer_->setEnabled(false);
}

bool firstRun(const Files& files) {
    for (const char* name :
         {kAchievementsFile, kStatisticsFile, kSettingsFile, kSavedGameFile, kHighscoresFile}) {
        if (files.exists(name)) return false;
    }
    return true;
}

void StartUp::create() {
    Window& window = c_.window;
    window.setCursor(Cursor::AppStart);
    window.setCaption("Коиликс");
    window.setFramed(false);
    window.pinClientSize(600, 600);
    c_.canvas.draw(0, 0, c_.resources.bitmap("logo"));
    picturesTimer_->setInterval(2000);
    picturesTimer_->setEnabled(true);
    phase_ = Phase::Logo;
    c_.runningClock.resume();
}

void StartUp::tick() {
    // What a killed update left beside the program, only where the program updates itself.
    if constexpr (kSelfUpdate) {
        if (c_.online.host.canReplaceOwnFile()) tidyProgramFolder(c_.online.host.ownFile());
    }
    // The second tick comes a millisecond sooner than the first.
    picturesTimer_->setInterval(picturesTimer_->interval() - 1);
    if (phase_ == Phase::Window || phase_ == Phase::Logo) {
        phase_ = Phase::Title;
        // The check downloads the newest version's number while the title shows, then waits for
        // what the end of start-up reads. Without an update site there is nothing to check.
        if (!c_.online.addresses.update.empty()) c_.startUpdateCheck();
        c_.canvas.draw(0, 0, c_.resources.bitmap("title"));
        return;
    }
    finish();
}

void StartUp::finish() {
    Window& window = c_.window;
    const Files& files = c_.files;
    TSettings& settings = c_.settingsState.settings;
    window.setFramed(true);

    // Each file on its own: one that cannot be read keeps its defaults and the others load.
    std::string unreadable;
    auto load = [&unreadable](auto&& step) { attempt(unreadable, step); };
    load([&] { c_.achievements.load(files); });
    c_.settingsState = SettingsState{defaultSettings(), TSettings{}};
    // A save of a game cut short between its files is completed first.
    load([&] { settleSavedGame(files); });
    load([&] { c_.settingsState = loadSettings(files); });
    c_.windowMode.apply(shapeOf(settings));
    window.setSurfaceVisible(true);
    // The start-up pictures are not shown again.
    c_.resources.release("logo");
    c_.resources.release("title");

    Canvas& canvas = c_.canvas;
    canvas.setFontName(kFontName);
    c_.random.seed(seedFrom(c_.clock.nowUtc()));
    Game& game = c_.session.game();
    game.reset();
    readClock(settings, game);
    startTime_ = c_.clock.nowUtc();
    c_.texts.load(c_.resources.text(kTextResource));

    const TextTable& texts = c_.texts;
    const Language language = settings.language;
    window.setCaption(texts.text(language, line::Caption));
    window.nameBox().setText(texts.text(language, line::Player));
    c_.setOfferCaptions(language);

    // The agreements ship with the program; a folder that will not take them skips the
    // agreement, as a missing file does.
    for (const char* name : {kLicenseEnglish, kLicenseRussian}) {
        try {
            if (!files.exists(name)) {
                const std::string resource(name, std::string_view(name).size() - 4);
                files.write(name, c_.resources.text(resource));
            }
        } catch (const std::exception&) {
        }
    }
    if (firstRun(files) && files.exists(kLicenseEnglish) && files.exists(kLicenseRussian)) {
        window.setCursor(Cursor::Default);
        window.setSurfaceVisible(false);
        window.setBackground(kCream);
        c_.windowMode.apply(WindowShape::Normal);
        load([&] { c_.showAgreement(kLicenseEnglish); });
    }

    c_.statistics = freshStatistics();
    load([&] { c_.statistics = loadStatistics(files); });
    canvas.setFontColor(kBlack);
    canvas.setPenWidth(1);
    canvas.setBrushColor(kWhite);
    c_.showMainMenu();
    window.setCursor(isOn(settings.cursorsOn) ? Cursor::Custom1 : Cursor::Default);
    picturesTimer_->setEnabled(false);
    window.setIcon("appicon");
    phase_ = Phase::Done;
    c_.finished();
    if (!unreadable.empty()) c_.problems.report(unreadable);
}

}  // namespace coilix
