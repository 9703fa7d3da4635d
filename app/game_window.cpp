#include "app/game_window.h"

#include "app/attempt.h"
#include "game/saved_game.h"
#include "online/reports.h"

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

GameWindow::GameWindow(Platform& platform)
    : platform_(platform),
      problems_(platform.window),
      timers_{
          .timeLine = makeTimer(
              platform.timers, [this] { timeLineTick(); }, 1000, false),
          .startUpPictures = makeTimer(
              platform.timers, [this] { startUpTick(); }, 2000, false),
          .download = makeTimer(
              platform.timers, [this] { showDownloadProgress(); }, 10, false,
              TimerPrecision::Precise),
      },
      surface_(platform.canvas, platform.window, texts_, settings_),
      session_(GameSessionContext{platform, surface_, texts_, settingsState_, problems_,
                                  [this] {
                                      navigator_.gameEnded();
                                      // An update found while the game ran.
                                      offerUpdate();
                                  }}),
      menus_(surface_, settings_),
      settingsScreen_(surface_, settings_),
      cheatMenu_(surface_, settings_),
      infoScreens_(surface_, programVersion()),
      highscoresScreen_(surface_, highscores_, platform.files, platform.clock, problems_),
      statisticsScreen_(surface_, statistics_),
      achievementsScreen_(surface_, achievements_, texts_, settings_, statistics_.timeInGame),
      endOfGame_(EndOfGameContext{surface_, menus_, platform.files, platform.clock, platform.sound,
                                  session_, settings_, achievements_, highscores_, statistics_,
                                  platform.timers, platform.window.nameBox(), problems_,
                                  [this] { navigator_.showHighscores(); }}),
      runningClock_(RunningClockContext{platform.clock, statistics_, *timers_.timeLine,
                                        [this] { return navigator_.showing(Screen::Statistics); }}),
      windowMode_(WindowModeContext{platform.window, platform.canvas,
                                    [this] { session_.fitField(); }, [this] { repaintScreen(); }}),
      startUp_(StartUpContext{
          .window = platform.window,
          .canvas = platform.canvas,
          .resources = platform.resources,
          .files = platform.files,
          .random = platform.random,
          .clock = platform.clock,
          .online = platform.online,
          .settingsState = settingsState_,
          .texts = texts_,
          .session = session_,
          .achievements = achievements_,
          .statistics = statistics_,
          .problems = problems_,
          .picturesTimer = *timers_.startUpPictures,
          .windowMode = windowMode_,
          .runningClock = runningClock_,
          .showMainMenu = [this] { navigator_.startAtMainMenu(); },
          .startUpdateCheck = [this] { offer_.startCheck(); },
          .showAgreement = [this](const std::string& file) { offer_.showAgreement(file); },
          .setOfferCaptions = [this](int language) { offer_.setCaptions(language); },
          .finished = [this] { offer_.provideCheckInput(); },
      }),
      offer_(UpdateOfferContext{
          .window = platform.window,
          .files = platform.files,
          .online = platform.online,
          .texts = texts_,
          .settings = settings_,
          .statistics = statistics_,
          .achievements = achievements_,
          .startTime = startUp_.startTime(),
          .showMainMenu = [this] { navigator_.showMainMenu(); },
          .problems = problems_,
          .downloadTimer = *timers_.download,
          .firstRun = [this] { return firstRun(platform_.files); },
          .mayOpen =
              [this] {
                  return startUp_.done() && session_.state() != GameState::Running &&
                         !platform_.window.nameBox().visible();
              },
          .applyWindowMode = [this](int mode) { windowMode_.apply(mode); },
          .repaintScreen = [this] { repaintScreen(); },
          .saveOnShutdown = [this] { return saveOnShutdown(); },
      }),
      feedback_(FeedbackContext{platform.window, platform.online, platform.resources, surface_,
                                menus_, settings_, [this] { navigator_.showMainMenu(); },
                                [this] { navigator_.feedbackNotSent(); }}),
      navigator_(NavigatorContext{
          .platform = platform,
          .surface = surface_,
          .settings = settings_,
          .session = session_,
          .menus = menus_,
          .settingsScreen = settingsScreen_,
          .cheatMenu = cheatMenu_,
          .infoScreens = infoScreens_,
          .highscoresScreen = highscoresScreen_,
          .statisticsScreen = statisticsScreen_,
          .achievementsScreen = achievementsScreen_,
          .feedback = feedback_,
          .endOfGame = endOfGame_,
          .highscores = highscores_,
          .achievements = achievements_,
          .runningClock = runningClock_,
          .windowMode = windowMode_,
          .quit =
              [this] {
                  if (mayEndAfterSaves()) platform_.window.terminate();
              },
      }) {}

// The parts stop their requests still under way as they go.
GameWindow::~GameWindow() = default;

void GameWindow::offerUpdate() {
    offer_.offerUpdate();
}

void GameWindow::acceptanceTicked() {
    offer_.acceptanceTicked();
}

void GameWindow::switchTextOrLanguage() {
    offer_.switchTextOrLanguage();
}

void GameWindow::decline() {
    offer_.decline();
}

void GameWindow::proceed() {
    offer_.proceed();
}

void GameWindow::showDownloadProgress() {
    offer_.showDownloadProgress();
}

void GameWindow::feedbackBoxPressed() {
    feedback_.feedbackBoxPressed();
}

void GameWindow::sendFeedback() {
    feedback_.sendFeedback();
}

void GameWindow::create() {
    startUp_.create();
}

void GameWindow::startUpTick() {
    startUp_.tick();
}

void GameWindow::keyDown(int key, ShiftState shift) {
    // Keys wait for the start-up pictures.
    if (startUp_.picturesShowing()) return;
    const bool running = session_.state() == GameState::Running;
    navigator_.keyDown(key, shift);
    // An update found while the game ran is offered once a key has paused it.
    if (running && session_.state() != GameState::Running) offerUpdate();
}

void GameWindow::resize(int width, int height) {
    windowMode_.resize(width, height);
}

void GameWindow::nameBoxKeyDown(int key) {
    endOfGame_.nameBoxKeyDown(key);
    // An update found while the name box showed is offered once the name is confirmed.
    if (!platform_.window.nameBox().visible()) offerUpdate();
}

void GameWindow::close(CloseAction& action) {
    action = mayEndAfterSaves() ? CloseAction::Free : CloseAction::None;
}

std::string GameWindow::saveForSessionEnd() {
    return saveOnShutdown();
}

std::string GameWindow::saveForSessionManager() {
    std::string failures = saveOnShutdown();
    if (startUp_.done()) runningClock_.resume();
    return failures;
}

std::string GameWindow::saveOnShutdown() {
    std::string failures;
    // Nothing has been read during the start-up pictures: writing now would put defaults over
    // the player's files.
    if (!startUp_.done()) return failures;
    auto save = [&failures](auto&& step) { attempt(failures, step); };
    // Saving the game writes Settings.bin with it; without a game, or when that save failed,
    // Settings.bin is written on its own.
    bool settingsSaved = false;
    if (game_.data().gameState != GameState::NoGame) {
        save([&] {
            session_.save();
            settingsSaved = true;
        });
    }
    if (!settingsSaved) {
        writeClock(game_.data(), settings_);
        save([&] { saveSettings(platform_.files, settingsState_); });
    }
    runningClock_.stop();
    save([&] { saveStatistics(platform_.files, statistics_); });
    save([&] { achievements_.save(platform_.files); });
    return failures;
}

bool GameWindow::mayEndAfterSaves() {
    const std::string failures = saveOnShutdown();
    if (failures.empty()) return true;
    // A running game pauses, as Space pauses it, so that it waits while the player reads the
    // message and makes room.
    if (session_.state() == GameState::Running) navigator_.pauseGame();
    problems_.reportEveryTime(failures);
    // The same failures twice in a row: the folder will not take the files, and the player must
    // not be trapped in the program.
    if (failures == lastShutdownFailures_) return true;
    lastShutdownFailures_ = failures;
    runningClock_.resume();
    return false;
}

void GameWindow::timeLineTick() {
    if (runningClock_.tick()) statisticsScreen_.paintTimeLine();
}

void GameWindow::press(int x, int y) {
    if (startUp_.picturesShowing()) return;
    navigator_.press(x, y);
}

void GameWindow::pointerMoved(int x, int y) {
    if (startUp_.picturesShowing()) return;
    navigator_.hover(x, y);
}

void GameWindow::repaintScreen() {
    navigator_.repaint();
}

}  // namespace coilix
