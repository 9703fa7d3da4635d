#include "app/form2.h"

#include "platform/arith.h"

namespace coilix {

namespace {

constexpr int kCaptionLine = 1;
constexpr int kPlayerLine = 2;
constexpr const char* kTextResource = "Title";
constexpr const char* kFontName = "times new roman";

std::unique_ptr<Timer> makeTimer(TimerFactory& factory, std::function<void()> handler, int interval,
                                 bool enabled, TimerPrecision precision = TimerPrecision::Coarse) {
    auto timer = factory.createTimer(std::move(handler), precision);
    timer->setInterval(interval);
    timer->setEnabled(enabled);
    return timer;
}

// Runs one step of several; a failure is added to `failures`, one a line, and the next step
// still runs.
template <typename Step>
void attempt(std::string& failures, Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        failures += std::string(failures.empty() ? "" : "\n") + error.what();
    }
}

std::uint64_t seedFrom(const SystemTime& t) {
    return ((((std::uint64_t{t.year} * 13 + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) *
               60000 +
           std::uint64_t{t.second} * 1000 + t.milliseconds;
}

}  // namespace

TForm2::TForm2(Platform& platform)
    : problems(platform.window),
      tme(makeTimer(
          platform.timers, [this] { tmeTimer(); }, 0, true, TimerPrecision::Precise)),
      timer(makeTimer(
          platform.timers, [this] { timerTimer(); }, 1000, false)),
      timertotal(makeTimer(
          platform.timers, [this] { timertotalTimer(); }, 1000, false)),
      timergame(makeTimer(
          platform.timers, [this] { timergameTimer(); }, 1000, false)),
      game(GameContext{platform.canvas, platform.resources, platform.random, platform.sound,
                       platform.window, texts, settings, flags, *tme, *timergame, *this}),
      surface(platform.canvas, platform.window, texts, settings),
      menus(surface, settings, flags),
      pointer(menus, surface, flags, *this),
      highscoresScreen(surface, flags, highscores, platform.files, platform.clock, problems),
      statisticsScreen(surface, flags, statistics),
      achievementsScreen(surface, achievements, texts, settings, statistics.timeInGame),
      endOfGame(EndOfGameContext{surface, menus, platform.files, platform.clock, platform.sound,
                                 game, settings, flags, achievements, highscores, highscoresScreen,
                                 statistics, *timer, platform.window.nameBox(), problems}),
      platform_(platform) {}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
    Window& window = platform_.window;
    window.setCursor(Cursor::AppStart);
    window.setCaption("Коиликс");
    window.pinClientSize(600, 600);

    // Each file on its own: one that cannot be read keeps its defaults and the others load.
    std::string unreadable;
    auto load = [&unreadable](auto&& step) { attempt(unreadable, step); };
    settingsState = SettingsState{defaultSettings(), TSettings{}};
    load([&] { settingsState = loadSettings(platform_.files); });
    platform_.random.seed(seedFrom(platform_.clock.nowUtc()));
    game.data.gameState = kNoGame;
    game.data.foodValue() = 1;
    load([&] { achievements.load(platform_.files); });
    texts.load(platform_.resources.text(kTextResource));
    window.setCaption(texts.text(settings.language, kCaptionLine));
    window.nameBox().setText(texts.text(settings.language, kPlayerLine));
    statistics = freshStatistics();
    load([&] { statistics = loadStatistics(platform_.files); });
    resumeRunningTime();

    Canvas& canvas = platform_.canvas;
    canvas.setFontName(kFontName);
    canvas.setFontColor(kBlack);
    canvas.setPenWidth(1);
    canvas.setBrushColor(kWhite);
    flags = ScreenFlags{};
    menus.openmenu();
    if (!unreadable.empty()) problems.report(unreadable);
}

void TForm2::FormClose(CloseAction& action) {
    action = mayEndAfterSaves() ? CloseAction::Free : CloseAction::None;
}

std::string TForm2::saveOnShutdown() {
    std::string failures;
    auto save = [&failures](auto&& step) { attempt(failures, step); };
    save([&] { savesettings(platform_.files, settingsState); });
    stopRunningTime();
    save([&] { savestats(platform_.files, statistics); });
    save([&] { achievements.saveachievements(platform_.files); });
    return failures;
}

bool TForm2::mayEndAfterSaves() {
    const std::string failures = saveOnShutdown();
    if (failures.empty()) return true;
    platform_.window.showError(failures);
    // The same failures twice in a row: the folder will not take the files, and the player must
    // not be trapped in the program.
    if (failures == lastShutdownFailures_) return true;
    lastShutdownFailures_ = failures;
    resumeRunningTime();
    return false;
}

void TForm2::FormKeyDown(int pressed, ShiftState /*shift*/) {
    if (flags.feedbackOpen != 0) return;
    flags.menuOpen = flags.gameMenuOpen = flags.resultsMenuOpen = flags.programmeMenuOpen = 0;
    flags.confirmOpen = flags.exitOpen = flags.helpOpen = flags.aboutOpen = 0;
    if (pressed != key::Delete) flags.highscoresOpen = 0;
    switch (pressed) {
        case key::Escape:
        case 'C':
        case 'H':
        case 'L':
        case 'G':
        case 'Y':
        case 'J':
            flags.saveButtonShown = 0;
            break;
        default:
            break;
    }
    flags.statsOpen = 0;
    flags.cheatsOpen = 0;
    flags.settingsOpen = 0;
    platform_.canvas.setBrushColor(kWhite);

    if (game.data.nameEntryPending <= 0) {
        game.steer(pressed);
        if (game.data.gameState == kNoGame && pressed == 'B') {
            if (savedGameExists()) {
                flags.confirmOpen = 1;
                menus.confirm();
            } else {
                game.newgame();
            }
        }
        if (pressed == key::Space) {
            if (game.data.gameState == kRunning) {
                game.pauseGame();
            } else if (game.data.gameState == kPaused) {
                game.resumeGame();
            }
        }
        if (game.data.gameState != kRunning && pressed == key::Delete &&
            flags.highscoresOpen == 1) {
            highscores.clear(platform_.files);
            highscoresScreen.highscores();
            menus.back();
        }
    }

    const bool modifierOrSpace = pressed == key::Space || pressed == key::Shift ||
                                 pressed == key::Ctrl || pressed == key::Alt;
    if (game.data.gameState == kPaused && !modifierOrSpace && flags.saveButtonShown == 0) {
        game.drawPauseLine();
    }
}

void TForm2::FormResize(int, int) {}
void TForm2::checkClick() {}
void TForm2::btnchangeClick() {}
void TForm2::btndisagClick() {}
void TForm2::btnagClick() {}

void TForm2::tmeTimer() {
    if (game.tmeTimer() == TickResult::Collision) endOfGame.endGame();
}

void TForm2::timertotalTimer() {
    countRunningTime();
    if (flags.statsOpen == 1) {
        statisticsScreen.paintTimeLine();
    } else {
        timertotal->setEnabled(false);
    }
}

void TForm2::countRunningTime() {
    if (runningTimeStopped_) return;
    const std::int64_t elapsed = platform_.clock.steadyMilliseconds() - runningCountedUntil_;
    if (elapsed < 1000) return;
    countSeconds(statistics, elapsed / 1000);
    runningCountedUntil_ += elapsed / 1000 * 1000;
}

void TForm2::stopRunningTime() {
    countRunningTime();
    runningTimeStopped_ = true;
    timertotal->setEnabled(false);
}

void TForm2::resumeRunningTime() {
    runningTimeStopped_ = false;
    runningCountedUntil_ = platform_.clock.steadyMilliseconds();
    if (flags.statsOpen == 1) timertotal->setEnabled(true);
}

void TForm2::timergameTimer() {
    game.timergameTimer();
}

void TForm2::showNormalCursor() {
    surface.setNormalCursor();
}

// The SAVE GAME box arrives with the saved game.
void TForm2::drawPauseTabs() {
    menus.back();
}

// The feedback controls arrive with the bug report and rating screens.
void TForm2::hideFeedbackControls() {}

bool TForm2::gameRunning() {
    return game.data.gameState == kRunning;
}

bool TForm2::gamePaused() {
    return game.data.gameState == kPaused;
}

void TForm2::newgame() {
    game.newgame();
}

bool TForm2::savedGameExists() {
    return platform_.files.exists(kSavedGameFile);
}

// Continuing a saved game arrives with the saved game; until then no Game.bin is ever written.
void TForm2::loadSavedGame() {
    menus.noSavedGames();
}

void TForm2::deleteSavedGame() {
    removeSavedGame(platform_.files);
}

void TForm2::quit() {
    if (mayEndAfterSaves()) platform_.window.terminate();
}

void TForm2::openStatistics() {
    countRunningTime();
    statisticsScreen.stats();
    timertotal->setEnabled(true);
}
void TForm2::openHighscores() {
    highscoresScreen.highscores();
}
void TForm2::openAchievements() {
    countRunningTime();
    achievementsScreen.achieve();
}

// The screens below arrive with their own features; until then each box opens an empty screen
// with the MENU tab.
void TForm2::openHelp() {
    menus.emptyScreen();
}
void TForm2::openSettings() {
    menus.emptyScreen();
}
void TForm2::openAbout() {
    menus.emptyScreen();
}
void TForm2::openBugReport() {
    flags.programmeMenuOpen = 0;
    menus.emptyScreen();
}
void TForm2::openRating() {
    flags.programmeMenuOpen = 0;
    menus.emptyScreen();
}

void TForm2::drawPauseLine() {
    game.drawPauseLine();
}

bool TForm2::nameBoxShown() {
    return platform_.window.nameBox().visible();
}

}  // namespace coilix
