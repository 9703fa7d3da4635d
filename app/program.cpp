/*
 * Builds the parts in a fixed order and joins them, by references to parts that already exist and
 * by callbacks that can also reach parts built later. Control then passes through these callbacks:
 * start-up hands over to the navigator and the update offer, and the end of a game goes to both.
 * The navigator's quit runs mayEndAfterSaves, which calls saveOnShutdown and decides from its
 * failures; the update offer calls saveOnShutdown directly before it starts a new version. The
 * parts share one set of settings, statistics and achievements, and these are written only once
 * start-up has read them.
 */
#include "app/program.h"

#include "app/attempt.h"
#include "game/saved_game.h"
#include "online/reports.h"

namespace coilix {

// Members are constructed in the order the class declares them, whatever the order of this list.
// Several callbacks name the navigator, the offer or the screens before these exist, so no part
// may call such a callback from its own constructor. The offer's context calls
// startUp.startTime(), so startUp must stay declared before offer.
Program::Program(Platform& platform)
    : platform(platform),
      problems(platform.window),
      surface(platform.canvas, platform.window, texts, settings),
      session(GameSessionContext{platform, surface, texts, settingsState, problems,
                                 [this] {
                                     // The navigator hears of the end first, because offerUpdate
                                     // asks mayOpen, which looks at the screen the navigator
                                     // shows.
                                     navigator.gameEnded();
                                     // An update found while the game ran.
                                     offer.offerUpdate();
                                 }}),
      runningClock(RunningClockContext{platform.clock, statistics, platform.timers,
                                       [this] { return navigator.showing(Screen::Statistics); },
                                       [this] { screens.statistics.paintTimeLine(); }}),
      screens(ScreenSetContext{
          .surface = surface,
          .settings = settings,
          .texts = texts,
          .highscores = highscores,
          .statistics = statistics,
          .achievements = achievements,
          .files = platform.files,
          .clock = platform.clock,
          .problems = problems,
          .version = programVersion(),
          .timeInGame = [this] { return runningClock.timeInGame(); },
      }),
      endOfGame(EndOfGameContext{surface, platform.files, platform.clock, platform.sound, session,
                                 settings, achievements, highscores, statistics, platform.timers,
                                 platform.window.nameBox(), problems,
                                 [this] { navigator.showHighscores(); }}),
      windowMode(WindowModeContext{platform.window, platform.canvas, [this] { session.fitField(); },
                                   [this] { navigator.repaint(); }}),
      startUp(StartUpContext{
          .window = platform.window,
          .canvas = platform.canvas,
          .resources = platform.resources,
          .files = platform.files,
          .random = platform.random,
          .clock = platform.clock,
          .online = platform.online,
          .settingsState = settingsState,
          .texts = texts,
          .session = session,
          .achievements = achievements,
          .statistics = statistics,
          .problems = problems,
          .timers = platform.timers,
          .windowMode = windowMode,
          .runningClock = runningClock,
          .showMainMenu = [this] { navigator.startAtMainMenu(); },
          .startUpdateCheck = [this] { offer.startCheck(); },
          .showAgreement =
              [this](const std::string& file) {
                  navigator.cover(Cover::Agreement);
                  offer.showAgreement(file);
              },
          .setOfferCaptions = [this](Language language) { offer.setCaptions(language); },
          .finished = [this] { offer.provideCheckInput(); },
      }),
      offer(UpdateOfferContext{
          .window = platform.window,
          .files = platform.files,
          .online = platform.online,
          .texts = texts,
          .settings = settings,
          .statistics = statistics,
          .achievements = achievements,
          .startTime = startUp.startTime(),
          .showMainMenu = [this] { navigator.showMainMenu(); },
          .problems = problems,
          .timers = platform.timers,
          .firstRun = [this] { return firstRun(this->platform.files); },
          .mayOpen =
              [this] {
                  // A false answer only postpones the offer: offerUpdate returns with its flag
                  // still set, and a later call, such as the one after a game ends, asks again.
                  return startUp.done() && session.state() != GameState::Running &&
                         !navigator.showing(Screen::NameEntry);
              },
          .cover = [this] { return navigator.state().cover; },
          .setCover = [this](Cover cover) { navigator.cover(cover); },
          .applyWindowShape = [this](WindowShape shape) { windowMode.apply(shape); },
          .repaintScreen = [this] { navigator.repaint(); },
          .saveOnShutdown = [this] { return saveOnShutdown(); },
      }),
      feedback(FeedbackContext{platform.window, platform.online, platform.resources, surface,
                               settings, [this] { navigator.sendFeedback(); },
                               [this] { navigator.feedbackNotSent(); }}),
      navigator(NavigatorContext{
          .platform = platform,
          .surface = surface,
          .settings = settings,
          .screens = screens,
          .session = session,
          .feedback = feedback,
          .endOfGame = endOfGame,
          .achievements = achievements,
          .statistics = statistics,
          .runningClock = runningClock,
          .windowMode = windowMode,
          .quit =
              [this] {
                  // The member is meant here: the bare name would be the constructor's parameter,
                  // which this lambda does not capture.
                  if (mayEndAfterSaves()) this->platform.window.terminate();
              },
      }) {}

// Members are destroyed in reverse order of declaration, the navigator first, so the settings and
// statistics outlive the parts that refer to them.
Program::~Program() = default;

// An empty result counts as success for the callers, so the program can also be closed during the
// start-up pictures, when nothing is written.
std::string Program::saveOnShutdown() {
    std::string failures;
    // Nothing has been read during the start-up pictures: writing now would put defaults over
    // the player's files.
    if (!startUp.done()) return failures;
    auto save = [&failures](auto&& step) { attempt(failures, step); };
    // Saving the game writes Settings.bin with it; without a game, or when that save failed,
    // Settings.bin is written on its own.
    bool settingsSaved = false;
    if (session.game().data().gameState != GameState::NoGame) {
        save([&] {
            session.save();
            settingsSaved = true;
        });
    }
    if (!settingsSaved) {
        // The game's clock goes into the settings before they are written; settings refers into
        // settingsState, so saveSettings sees the change.
        writeClock(session.game().data(), settings);
        save([&] { saveSettings(platform.files, settingsState); });
    }
    // Adds the whole seconds still uncounted, so it must come before the statistics are written.
    // The clock then stays stopped: a caller that lets the program go on has to resume it.
    runningClock.stop();
    save([&] { saveStatistics(platform.files, statistics); });
    save([&] { achievements.save(platform.files); });
    return failures;
}

bool Program::mayEndAfterSaves() {
    const std::string failures = saveOnShutdown();
    if (failures.empty()) return true;
    // A running game pauses, as Space pauses it, so that it waits while the player reads the
    // message and makes room.
    if (session.state() == GameState::Running) navigator.pauseGame();
    // Shown before the comparison below, so the player also reads the failures when the program is
    // about to end.
    problems.reportEveryTime(failures);
    // The same failures twice in a row: the folder will not take the files, and the player must
    // not be trapped in the program.
    if (failures == lastShutdownFailures_) return true;
    // With failures A, then B, then B again, the first two attempts return false and the third
    // returns true.
    lastShutdownFailures_ = failures;
    // Undoes the stop in saveOnShutdown; the time between the two is not counted.
    runningClock.resume();
    return false;
}

}  // namespace coilix
