// The keyboard commands: one handler that sees every key before any control does.

#include "app/form2.h"

namespace coilix {

namespace {

bool isModifier(int pressed) {
    return pressed == key::Shift || pressed == key::Ctrl || pressed == key::Alt;
}

}  // namespace

void TForm2::FormKeyDown(int pressed, ShiftState shift) {
    // An offer that waited for the running game opens once a key has paused or ended it.
    struct OfferAfterwards {
        TForm2& form;
        ~OfferAfterwards() { form.offerUpdate(); }
    } offerAfterwards{*this};
    Window& window = platform_.window;
    if (!window.surfaceVisible() || flags.feedbackOpen != 0) return;

    // Any key makes the boxes of the screen on view inactive.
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
    if (timer1->enabled()) return;  // the start-up pictures
    flags.cheatsOpen = 0;
    flags.settingsOpen = 0;
    platform_.canvas.setBrushColor(kWhite);

    if (game.data.nameEntryPending <= 0) {
        game.steer(pressed);
        if (game.data.gameState == kNoGame) {
            if (pressed == 'B') {
                if (savedGameExists()) {
                    flags.confirmOpen = 1;
                    menus.confirm();
                } else {
                    newgame();
                }
            } else if (pressed == 'P') {
                hideFeedbackControls();
                if (savedGameExists()) {
                    flags.gameMenuOpen = 0;
                    surface.setHoverCursor();
                    loadgame();
                } else {
                    menus.noSavedGames();
                }
            }
        }
        if (pressed == key::Space) {
            if (game.data.gameState == kRunning) {
                flags.highscoresOpen = 0;
                flags.saveButtonShown = 1;
                game.pauseGame();
            } else if (game.data.gameState == kPaused) {
                game.resumeGame();
            }
        }
        if (game.data.gameState != kRunning) screenKey(pressed, shift);
        if (pressed != key::Space && !isModifier(pressed) && game.data.gameState != kRunning) {
            switch (pressed) {
                case 'G':
                case key::F1:
                case 'Y':
                case 'H':
                case 'J':
                case 'B':
                case 'P':
                    menus.back();
                    break;
                default:
                    break;
            }
            hideFeedbackControls();
        }
    }

    if (game.data.gameState == kPaused && pressed != key::Space && !isModifier(pressed) &&
        flags.saveButtonShown == 0) {
        game.drawPauseLine();
    }
}

// The screens a key opens when no game runs or the game is paused.
void TForm2::screenKey(int pressed, ShiftState shift) {
    if (pressed == 'J') openAbout();
    if (pressed == 'H') openHighscores();
    if (pressed == key::Delete && flags.highscoresOpen == 1) {
        highscores.clear(platform_.files);
        highscoresScreen.highscores();
        menus.back();
    }
    if (pressed == 'Y') openSettings();
    if (pressed == 'C') {
        openStatistics();
        flags.statsOpen = 1;
        menus.back();
        hideFeedbackControls();
    }
    if (pressed == key::Escape) menus.exit();
    if (pressed == 'L') {
        flags.resultsMenuOpen = 0;
        openAchievements();
        menus.back();
        hideFeedbackControls();
    }
    if (pressed == 'G' || pressed == key::F1) openHelp();
    const bool cheatsAllowed = game.data.gameState == kNoGame ||
                               (game.data.gameState == kPaused && isOn(settings.pauseSpeedChange));
    if (cheatsAllowed && shift.ctrl && shift.shift && shift.alt && pressed == 'Y') {
        chitmenu();
        menus.back();
    }
}

}  // namespace coilix
