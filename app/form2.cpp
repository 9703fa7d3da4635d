/*
 * Builds the program's parts, wires them together and passes window, timer, mouse and key events
 * to the part that handles them. The parts do not know the form: they get references to shared
 * state and callbacks that lead back through it, for example from a collision to the end of the
 * game and then to the update offer. The form itself keeps the rules that span several parts: when
 * a waiting offer is tried again, what is ignored during the start-up pictures, and how the saves
 * run before the program ends.
 */
#include "app/form2.h"

#include <algorithm>
#include <stdexcept>

#include "app/attempt.h"
#include "core/arith.h"
#include "game/saved_game.h"
#include "online/reports.h"
#include "text/lines.h"

namespace coilix {

namespace {

// The timer is enabled last, once its interval is set, so it never runs at a default interval.
std::unique_ptr<Timer> makeTimer(TimerFactory& factory, std::function<void()> handler, int interval,
                                 bool enabled, TimerPrecision precision = TimerPrecision::Coarse) {
    auto timer = factory.createTimer(std::move(handler), precision);
    timer->setInterval(interval);
    timer->setEnabled(enabled);
    return timer;
}

}  // namespace

// Members are initialised in the order of their declaration, not of this list. The contexts
// dereference timers_ and take the start time from startUp_, so these must be declared ahead of
// the parts that use them. The lambdas may name parts made later, such as navigator_, because they
// run on events and not during construction; the four timers start disabled for the same reason.
TForm2::TForm2(Platform& platform)
    : platform_(platform),
      problems_(platform.window),
      timers_{
          .timer = makeTimer(
              platform.timers, [this] { timerTimer(); }, 1000, false),
          .timertotal = makeTimer(
              platform.timers, [this] { timertotalTimer(); }, 1000, false),
          .timer1 = makeTimer(
              platform.timers, [this] { timer1Timer(); }, 2000, false),
          .timerload = makeTimer(
              platform.timers, [this] { timerloadTimer(); }, 10, false, TimerPrecision::Precise),
      },
      surface_(platform.canvas, platform.window, texts_, settings_),
      session_(GameSessionContext{platform, surface_, texts_, settingsState_, windowMode_,
                                  problems_,
                                  [this] {
                                      // endGame() leaves the Running state first, which lets the
                                      // offer open. If the score ranks, the name box is visible by
                                      // then and the offer goes on waiting.
                                      endOfGame_.endGame();
                                      offerUpdate();  // one that waited for the game's end
                                  }}),
      menus_(surface_, settings_),
      settingsScreen_(surface_, settings_),
      cheatMenu_(surface_, settings_),
      infoScreens_(surface_, fileversion()),
      highscoresScreen_(surface_, highscores_, platform.files, platform.clock, problems_),
      statisticsScreen_(surface_, statistics_),
      achievementsScreen_(surface_, achievements_, texts_, settings_, statistics_.timeInGame),
      endOfGame_(EndOfGameContext{surface_, menus_, platform.files, platform.clock, platform.sound,
                                  session_, settings_, achievements_, highscores_, statistics_,
                                  *timers_.timer, platform.window.nameBox(), problems_}),
      runningClock_(RunningClockContext{platform.clock, statistics_, *timers_.timertotal,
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
          .timer1 = *timers_.timer1,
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
          .timerload = *timers_.timerload,
          .firstRun = [this] { return firstRun(platform_.files); },
          .mayOpen =
              [this] {
                  // A paused game does not hold the offer back, only a running one does. The name
                  // box does too, so the offer cannot cover a name being typed.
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
          .highscores = highscores_,
          .achievements = achievements_,
          .runningClock = runningClock_,
          .windowMode = windowMode_,
          .quit =
              [this] {
                  // Quitting from the menu runs the same saves as closing the window, and a failed
                  // save can keep the program open here as well.
                  if (mayEndAfterSaves()) platform_.window.terminate();
              },
      }) {}

// The parts stop their requests still under way as they go.
TForm2::~TForm2() = default;

// The parts, for the shell and the tests.
const TForm2::Timers& TForm2::timers() const {
    return timers_;
}
SettingsState& TForm2::settingsState() {
    return settingsState_;
}
TSettings& TForm2::settings() {
    return settings_;
}
const TextTable& TForm2::texts() const {
    return texts_;
}
const ScreenState& TForm2::screenState() const {
    return navigator_.state();
}
Highscores& TForm2::highscores() {
    return highscores_;
}
TStatistics& TForm2::statistics() {
    return statistics_;
}
Achievements& TForm2::achievements() {
    return achievements_;
}
Game& TForm2::game() {
    return game_;
}
GameSession& TForm2::session() {
    return session_;
}
MenuScreens& TForm2::menus() {
    return menus_;
}
SettingsScreen& TForm2::settingsScreen() {
    return settingsScreen_;
}
InfoScreens& TForm2::infoScreens() {
    return infoScreens_;
}
HighscoresScreen& TForm2::highscoresScreen() {
    return highscoresScreen_;
}
StatisticsScreen& TForm2::statisticsScreen() {
    return statisticsScreen_;
}
AchievementsScreen& TForm2::achievementsScreen() {
    return achievementsScreen_;
}
const StartUp& TForm2::startUp() const {
    return startUp_;
}
WindowMode& TForm2::windowMode() {
    return windowMode_;
}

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

void TForm2::Memo1Click() {
    feedback_.Memo1Click();
}

void TForm2::btnsendClick() {
    feedback_.btnsendClick();
}

// First step of the start-up; the ticks of timer1 carry it on from here.
void TForm2::FormCreate() {
    startUp_.create();
}

void TForm2::timer1Timer() {
    startUp_.tick();
}

void TForm2::FormKeyDown(int key, ShiftState shift) {
    // An offer that waited for the running game opens once a key has paused or ended it.
    struct OfferAfterwards {
        TForm2& form;
        // A destructor, so the offer is tried after the key has taken effect, however the handler
        // is left.
        ~OfferAfterwards() { form.offerUpdate(); }
    } offerAfterwards{*this};
    // Keys wait for the start-up pictures.
    if (!startUp_.picturesShowing()) navigator_.keyDown(key, shift);
}

// The new size comes back through the two callbacks given to windowMode_: one fits the game's
// field, the other repaints the current screen.
void TForm2::FormResize(int width, int height) {
    windowMode_.resize(width, height);
}

// The offer is held back while the name box is visible, so it is tried again after each key typed
// there.
void TForm2::edtKeyDown(int key) {
    endOfGame_.edtKeyDown(key);
    offerUpdate();
}

// Polls for a confirmed name; the highscores are shown on the one tick that records the game.
void TForm2::timerTimer() {
    if (endOfGame_.timerTimer()) navigator_.showHighscores();
    offerUpdate();  // one that waited for the game's end
}

void TForm2::FormClose(CloseAction& action) {
    action = mayEndAfterSaves() ? CloseAction::Free : CloseAction::None;
}

std::string TForm2::saveForSessionEnd() {
    return saveOnShutdown();
}

// Unlike saveForSessionEnd(), this expects the program to go on, so the running clock that the
// saves stopped is started again. During the start-up pictures the saves return early without
// stopping it, and there is nothing to resume.
std::string TForm2::saveForSessionManager() {
    std::string failures = saveOnShutdown();
    if (startUp_.done()) runningClock_.resume();
    return failures;
}

std::string TForm2::saveOnShutdown() {
    std::string failures;
    // Nothing has been read during the start-up pictures: writing now would put defaults over
    // the player's files.
    if (!startUp_.done()) return failures;
    // Each step is caught on its own: if the settings fail, the statistics and achievements are
    // still written and the failure is one line of the result.
    auto save = [&failures](auto&& step) { attempt(failures, step); };
    if (game_.data.gameState != GameState::NoGame) save([&] { session_.save(); });
    // session_.save() also does this, but it is skipped without a game and may throw before it
    // gets that far. The settings written next need the clock either way.
    writeClock(game_.data, settings_);
    save([&] { savesettings(platform_.files, settingsState_); });
    // Stopped before the statistics are written, since this clock works on them; a caller that
    // keeps the program alive must resume it.
    runningClock_.stop();
    save([&] { savestats(platform_.files, statistics_); });
    save([&] { achievements_.saveachievements(platform_.files); });
    return failures;
}

// Shared by closing and quitting, so a failure on one counts for the other. If the first try fails
// with "A" and "B", the window stays; if the next fails with "B" alone, the text differs and it
// stays again; a third try with "B" ends the program.
bool TForm2::mayEndAfterSaves() {
    const std::string failures = saveOnShutdown();
    if (failures.empty()) return true;
    problems_.reportEveryTime(failures);
    // The same failures twice in a row: the folder will not take the files, and the player must
    // not be trapped in the program.
    if (failures == lastShutdownFailures_) return true;
    lastShutdownFailures_ = failures;
    // The program goes on, so its running time must be counted again.
    runningClock_.resume();
    return false;
}

void TForm2::timertotalTimer() {
    // The tick tells whether the time line needs painting; the rest of the statistics screen is
    // left as it is.
    if (runningClock_.tick()) statisticsScreen_.paintTimeLine();
    // The check also asks for the offer itself, the moment it has found another version.
    offerUpdate();
}

void TForm2::imgMouseDown(int x, int y) {
    if (startUp_.picturesShowing()) return;
    navigator_.press(x, y);
}

void TForm2::imgMouseMove(int x, int y) {
    if (startUp_.picturesShowing()) return;
    navigator_.hover(x, y);
}

// Reached through callbacks from the window mode and the update offer, after which the navigator
// draws whichever screen is current.
void TForm2::repaintScreen() {
    navigator_.repaint();
}

}  // namespace coilix
