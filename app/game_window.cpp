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
      runningClock_(RunningClockContext{platform.clock, statistics_, *timers_.timeLine,
                                        [this] { return navigator_.showing(Screen::Statistics); }}),
      screens_(ScreenSetContext{
          .surface = surface_,
          .settings = settings_,
          .texts = texts_,
          .highscores = highscores_,
          .statistics = statistics_,
          .achievements = achievements_,
          .files = platform.files,
          .clock = platform.clock,
          .problems = problems_,
          .version = programVersion(),
          .timeInGame = [this] { return runningClock_.timeInGame(); },
      }),
      endOfGame_(EndOfGameContext{surface_, platform.files, platform.clock, platform.sound,
                                  session_, settings_, achievements_, highscores_, statistics_,
                                  platform.timers, platform.window.nameBox(), problems_,
                                  [this] { navigator_.showHighscores(); }}),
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
          .showAgreement =
              [this](const std::string& file) {
                  navigator_.cover(Cover::Agreement);
                  offer_.showAgreement(file);
              },
          .setOfferCaptions = [this](Language language) { offer_.setCaptions(language); },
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
                         !navigator_.showing(Screen::NameEntry);
              },
          .cover = [this] { return navigator_.state().cover; },
          .setCover = [this](Cover cover) { navigator_.cover(cover); },
          .applyWindowShape = [this](WindowShape shape) { windowMode_.apply(shape); },
          .repaintScreen = [this] { repaintScreen(); },
          .saveOnShutdown = [this] { return saveOnShutdown(); },
      }),
      feedback_(FeedbackContext{platform.window, platform.online, platform.resources, surface_,
                                settings_, [this] { navigator_.sendFeedback(); },
                                [this] { navigator_.feedbackNotSent(); }}),
      navigator_(NavigatorContext{
          .platform = platform,
          .surface = surface_,
          .settings = settings_,
          .screens = screens_,
          .session = session_,
          .feedback = feedback_,
          .endOfGame = endOfGame_,
          .achievements = achievements_,
          .statistics = statistics_,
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

void GameWindow::create() {
    startUp_.create();
}

void GameWindow::startUpTick() {
    startUp_.tick();
}

void GameWindow::keyDown(int key, ShiftState shift) {
    const bool running = session_.state() == GameState::Running;
    navigator_.keyDown(key, shift);
    // An update found while the game ran is offered once a key has paused it.
    if (running && session_.state() != GameState::Running) offerUpdate();
}

void GameWindow::resize(int width, int height) {
    windowMode_.resize(width, height);
}

void GameWindow::nameBoxKeyDown(int key) {
    if (!endOfGame_.nameBoxKeyDown(key)) return;
    navigator_.nameConfirmed();
    // An update found while the name box showed is offered once the name is confirmed.
    offerUpdate();
}

bool GameWindow::close() {
    return mayEndAfterSaves();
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
    if (runningClock_.tick()) screens_.statistics.paintTimeLine();
}

void GameWindow::press(int x, int y) {
    navigator_.press(x, y);
}

void GameWindow::pointerMoved(int x, int y) {
    navigator_.hover(x, y);
}

void GameWindow::repaintScreen() {
    navigator_.repaint();
}

}  // namespace coilix
