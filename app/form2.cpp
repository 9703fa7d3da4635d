#include "app/form2.h"

#include "platform/arith.h"

namespace coilix {

namespace {

constexpr int kCaptionLine = 1;
constexpr const char* kTextResource = "Title";
constexpr const char* kFontName = "times new roman";

std::unique_ptr<Timer> makeTimer(TimerFactory& factory, std::function<void()> handler, int interval,
                                 bool enabled, TimerPrecision precision = TimerPrecision::Coarse) {
    auto timer = factory.createTimer(std::move(handler), precision);
    timer->setInterval(interval);
    timer->setEnabled(enabled);
    return timer;
}

std::uint64_t seedFrom(const SystemTime& t) {
    return ((((std::uint64_t{t.year} * 13 + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) *
               60000 +
           std::uint64_t{t.second} * 1000 + t.milliseconds;
}

}  // namespace

TForm2::TForm2(Platform& platform)
    : tme(makeTimer(
          platform.timers, [this] { tmeTimer(); }, 0, true, TimerPrecision::Precise)),
      timergame(makeTimer(
          platform.timers, [this] { timergameTimer(); }, 1000, false)),
      // The running-time bookkeeping arrives with the statistics; the timer runs from the start.
      timertotal(makeTimer(
          platform.timers, [] {}, 1000, true)),
      game(GameContext{platform.canvas, platform.resources, platform.random, platform.sound,
                       platform.window, texts, settings, flags, *tme, *timergame, *this}),
      platform_(platform) {}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
    Window& window = platform_.window;
    window.setCursor(Cursor::AppStart);
    window.setCaption("Коиликс");
    window.setClientSize(600, 600);

    settingsState = loadSettings(platform_.files);
    platform_.random.seed(seedFrom(platform_.clock.nowUtc()));
    game.data.gameState = kNoGame;
    game.data.foodValue() = 1;
    texts.load(platform_.resources.text(kTextResource));
    window.setCaption(texts.text(settings.language, kCaptionLine));

    Canvas& canvas = platform_.canvas;
    canvas.setFontName(kFontName);
    canvas.setFontColor(kBlack);
    canvas.setPenWidth(1);
    canvas.setBrushColor(kWhite);
    canvas.rectangle(0, 0, kCellSize * (canvas.width() / kCellSize),
                     kCellSize * (canvas.height() / kCellSize));
    showNormalCursor();
}

void TForm2::FormClose() {
    savesettings(platform_.files, settingsState);
    timertotal->setEnabled(false);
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
        if (game.data.gameState == kNoGame && pressed == 'B') game.newgame();
        if (pressed == key::Space) {
            if (game.data.gameState == kRunning) {
                game.pauseGame();
            } else if (game.data.gameState == kPaused) {
                game.resumeGame();
            }
        }
    }

    const bool modifierOrSpace = pressed == key::Space || pressed == key::Shift ||
                                 pressed == key::Ctrl || pressed == key::Alt;
    if (game.data.gameState == kPaused && !modifierOrSpace && flags.saveButtonShown == 0) {
        game.pause();
    }
}

void TForm2::tmeTimer() {
    if (game.tmeTimer() == TickResult::Collision) endOfGame();
}

void TForm2::timergameTimer() {
    game.timergameTimer();
}

void TForm2::endOfGame() {
    game.stopClocks();
    platform_.canvas.setBrushClear();
    showNormalCursor();
    game.data.gameState = kNoGame;
    platform_.canvas.setBrushColor(kWhite);
}

void TForm2::showNormalCursor() {
    platform_.window.setCursor(settings.cursorsOn == 1 ? Cursor::Custom1 : Cursor::Default);
}

// The MENU and SAVE GAME boxes of the pause screen arrive with the menus and the saved game.
void TForm2::drawPauseTabs() {}

// The feedback controls arrive with the bug report and rating screens.
void TForm2::hideFeedbackControls() {}

}  // namespace coilix
