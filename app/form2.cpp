#include "app/form2.h"

#include <algorithm>
#include <stdexcept>

#include "app/attempt.h"
#include "game/saved_game.h"
#include "online/reports.h"
#include "platform/arith.h"

namespace coilix {

namespace {

std::unique_ptr<Timer> makeTimer(TimerFactory& factory, std::function<void()> handler, int interval,
                                 bool enabled, TimerPrecision precision = TimerPrecision::Coarse) {
    auto timer = factory.createTimer(std::move(handler), precision);
    timer->setInterval(interval);
    timer->setEnabled(enabled);
    return timer;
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
      timer1(makeTimer(
          platform.timers, [this] { timer1Timer(); }, 2000, false)),
      timerload(makeTimer(
          platform.timers, [this] { timerloadTimer(); }, 10, false, TimerPrecision::Precise)),
      game(GameContext{platform.canvas, platform.resources, platform.random, platform.sound,
                       platform.window, texts, settings, flags, *tme, *timergame, *this}),
      surface(platform.canvas, platform.window, texts, settings),
      menus(surface, settings, flags),
      settingsScreen(surface, settings, flags),
      cheatMenu(surface, settings, flags),
      infoScreens(surface, flags, fileversion()),
      pointer(menus, settingsScreen, cheatMenu, surface, flags, *this),
      highscoresScreen(surface, flags, highscores, platform.files, platform.clock, problems),
      statisticsScreen(surface, flags, statistics),
      achievementsScreen(surface, achievements, texts, settings, statistics.timeInGame),
      endOfGame(EndOfGameContext{surface, menus, platform.files, platform.clock, platform.sound,
                                 game, settings, flags, achievements, highscores, highscoresScreen,
                                 statistics, *timer, platform.window.nameBox(), problems}),
      offer_(UpdateOfferContext{
          .window = platform.window,
          .files = platform.files,
          .online = platform.online,
          .texts = texts,
          .settings = settings,
          .statistics = statistics,
          .achievements = achievements,
          .startTime = startTime,
          .menus = menus,
          .timerload = *timerload,
          .firstRun = [this] { return firstRun(); },
          .mayOpen = [this] { return startedUp_ && !gameRunning() && !nameBoxShown(); },
          .applyWindowMode = [this](int mode) { applyWindowMode(mode); },
          .repaintScreen = [this] { repaintScreen(); },
          .saveOnShutdown = [this] { return saveOnShutdown(); },
      }),
      feedback_(FeedbackContext{platform.window, platform.online, platform.resources, surface,
                                menus, flags, settings}),
      platform_(platform) {}

// The parts stop their requests still under way as they go.
TForm2::~TForm2() = default;

UpdateOffer& TForm2::offer() {
    return offer_;
}

FeedbackScreens& TForm2::feedback() {
    return feedback_;
}

void TForm2::offerUpdate() {
    offer_.offerUpdate();
}

void TForm2::checkClick() {
    offer_.checkClick();
}

void TForm2::btnchangeClick() {
    offer_.btnchangeClick();
}

void TForm2::btndisagClick() {
    offer_.btndisagClick();
}

void TForm2::btnagClick() {
    offer_.btnagClick();
}

void TForm2::timerloadTimer() {
    offer_.timerloadTimer();
}

void TForm2::bugsend() {
    feedback_.bugsend();
}

void TForm2::ratesend() {
    feedback_.ratesend();
}

void TForm2::Memo1Click() {
    feedback_.Memo1Click();
}

void TForm2::btnsendClick() {
    feedback_.btnsendClick();
}

bool TForm2::ratingShown() {
    return feedback_.ratingShown();
}

void TForm2::starPress(int x, int y) {
    feedback_.starPress(x, y);
}

void TForm2::starHover(int x, int y) {
    feedback_.starHover(x, y);
}

void TForm2::FormClose(CloseAction& action) {
    action = mayEndAfterSaves() ? CloseAction::Free : CloseAction::None;
}

std::string TForm2::saveOnShutdown() {
    std::string failures;
    // Nothing has been read during the start-up pictures: writing now would put defaults over
    // the player's files.
    if (!startedUp_) return failures;
    auto save = [&failures](auto&& step) { attempt(failures, step); };
    if (game.data.gameState != kNoGame) save([&] { savegame(); });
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

void TForm2::tmeTimer() {
    if (game.tmeTimer() == TickResult::Collision) {
        endOfGame.endGame();
        offerUpdate();  // one that waited for the game's end
    }
}

void TForm2::timertotalTimer() {
    countRunningTime();
    if (flags.statsOpen == 1) {
        statisticsScreen.paintTimeLine();
    } else {
        timertotal->setEnabled(false);
    }
    // The check also asks for the offer itself, the moment it has found another version.
    offerUpdate();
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

void TForm2::drawPauseTabs() {
    menus.back();
    menus.savegamebutton();
}

void TForm2::hideFeedbackControls() {
    feedback_.hideControls();
}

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

void TForm2::loadSavedGame() {
    loadgame();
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

void TForm2::openHelp() {
    infoScreens.help();
}
void TForm2::openSettings() {
    settingsScreen.options();
}
void TForm2::openAbout() {
    infoScreens.about();
}

// The links open in the default browser; an address left empty opens nothing.
void TForm2::infoPress(int x, int y) {
    const Online& online = platform_.online;
    if (flags.helpOpen != 0 && infoScreens.helpLinkBox().containsStrictly(x, y)) {
        if (!online.addresses.wiki.empty()) online.host.openUrl(online.addresses.wiki);
    }
    if (flags.aboutOpen != 0 && infoScreens.inAboutBand(x, y)) {
        achievements.earnOnce(3);
        if (!online.addresses.site.empty()) online.host.openUrl(online.addresses.site);
    }
}

// Every movement repaints the screen, so the link's label follows the pointer.
void TForm2::infoHover(int x, int y) {
    if (flags.aboutOpen != 0) {
        infoScreens.about();
        menus.back();
        if (infoScreens.inAboutBand(x, y)) infoScreens.linkLabel(112, x, y);
    }
    if (flags.helpOpen != 0) {
        infoScreens.help();
        menus.back();
        if (infoScreens.helpLinkBox().containsStrictly(x, y)) infoScreens.linkLabel(83, x, y);
    }
    if (game.data.gameState == kPaused) game.drawPauseLine();
}
void TForm2::openBugReport() {
    bugsend();
}
void TForm2::openRating() {
    ratesend();
}

void TForm2::chitmenu() {
    achievements.earnOnce(4);  // "Cheater"
    cheatMenu.paint();
}

// Only the check boxes are live. "Full screen" switches the window mode before its flag, and the
// menu is painted anew at the size the window has then.
void TForm2::cheatPress(int x, int y) {
    const int row = cheatMenu.rowAt(x, y);
    if (row == kFullScreenRow) applyWindowMode(isOn(settings.fullScreen) ? 0 : 1);
    if (row != 0) {
        std::uint8_t& flag = cheatFlag(settings, row);
        flag = isOn(flag) ? 0 : 1;
    }
    chitmenu();
    menus.back();
}

void TForm2::drawPauseLine() {
    game.drawPauseLine();
}

bool TForm2::nameBoxShown() {
    return platform_.window.nameBox().visible();
}

bool TForm2::speedMayChange() {
    const std::int32_t state = game.data.gameState;
    return state == kNoGame || (state == kPaused && isOn(settings.pauseSpeedChange));
}

void TForm2::imgMouseDown(int x, int y) {
    if (timer1->enabled()) return;
    pointer.imgMouseDown(x, y);
}

void TForm2::imgMouseMove(int x, int y) {
    if (timer1->enabled()) return;
    pointer.imgMouseMove(x, y);
}

void TForm2::savegame() {
    const Files& files = platform_.files;
    if (!files.write(kSavedGameFile, encodeSavedGame(game.data))) {
        throw std::runtime_error(std::string(kSavedGameFile) +
                                 " was not saved: it could not be read in this run.");
    }
    copySavedFields(settings, settingsState.savedSettings);
    if (!savesettings(files, settingsState)) {
        throw std::runtime_error(std::string(kSettingsFile) +
                                 " was not saved: it could not be read in this run.");
    }
}

void TForm2::saveGameFromPause() {
    savegame();
    menus.gameSaved();
}

void TForm2::loadgame() {
    Files& files = platform_.files;
    timergame->setEnabled(true);
    if (!files.exists(kSavedGameFile)) return;
    std::vector<TCell> saved;
    try {
        const auto bytes = files.read(kSavedGameFile, (kMaxSavedSegments + 2) * kCellRecordSize);
        saved = decodeSavedGame(bytes ? *bytes : std::vector<std::uint8_t>{});
    } catch (const std::exception& error) {
        // Nothing of the game has started: back to the menu, from where the player goes on.
        timergame->setEnabled(false);
        platform_.window.showError(error.what());
        flags = ScreenFlags{};
        menus.openmenu();
        return;
    }
    copySavedFields(settingsState.savedSettings, settings);
    platform_.window.setCaption(texts.text(settings.language, line::Caption));
    applyWindowMode(isOn(settings.fullScreen) ? 1 : 0);
    flags.highscoresOpen = 0;
    GameData& data = game.data;
    data.gameState = kRunning;
    const auto length = static_cast<std::int32_t>(saved.size() - 1);
    data.cells = std::move(saved);
    data.reserveSnake(length);
    game.fitCellsToField();
    data.snakeLength = length;
    game.drawField();
    tme->setInterval(std::clamp<std::int64_t>(std::int64_t{settings.speedDelay} + 1, 1, INT32_MAX));
    platform_.window.setCursor(Cursor::Hidden);
}

}  // namespace coilix
