// The window's two shapes: the fixed 600 x 600 window and full screen.

#include <algorithm>

#include "app/form2.h"

namespace coilix {

namespace {

constexpr int kNormalSize = 600;
// A surface smaller than this has no room for the screens; a window system that offers less is
// not taken at its word.
constexpr int kSmallestSurface = 100;

int wholeCells(int pixels) {
    return std::max(kSmallestSurface, 10 * (pixels / 10));
}

}  // namespace

void TForm2::applyWindowMode(int mode) {
    Window& window = platform_.window;
    if (mode == 1) {
        const Size client = window.maximise();
        platform_.canvas.resize(wholeCells(client.width), wholeCells(client.height));
    } else {
        window.pinClientSize(kNormalSize, kNormalSize);
        platform_.canvas.resize(kNormalSize, kNormalSize);
    }
    windowMode_ = mode;
    game.fitCellsToField();
}

void TForm2::FormResize(int width, int height) {
    if (windowMode_ != 1) return;
    Canvas& canvas = platform_.canvas;
    const int w = wholeCells(width);
    const int h = wholeCells(height);
    if (w == canvas.width() && h == canvas.height()) return;
    canvas.resize(w, h);
    game.fitCellsToField();
    repaintScreen();
}

void TForm2::repaintScreen() {
    const std::int32_t state = game.data.gameState;
    if (game.data.nameEntryPending > 0) return;  // the finished game stays as it was
    if (state == kRunning) {
        game.drawField();
        return;
    }
    if (flags.cheatsOpen != 0) {
        chitmenu();
        menus.back();
    } else if (flags.settingsOpen != 0) {
        settingsScreen.options();
        menus.back();
    } else if (flags.statsOpen != 0) {
        openStatistics();
        menus.back();
    } else if (flags.highscoresOpen != 0) {
        highscoresScreen.highscores();
        menus.back();
    } else if (flags.gameMenuOpen != 0) {
        menus.game();
    } else if (flags.resultsMenuOpen != 0) {
        menus.result();
        menus.back();
    } else if (flags.programmeMenuOpen != 0) {
        menus.programme();
        menus.back();
    } else if (flags.confirmOpen != 0) {
        menus.confirm();
    } else if (flags.exitOpen != 0) {
        menus.exit();
    } else if (flags.helpOpen != 0) {
        infoScreens.help();
        menus.back();
    } else if (flags.aboutOpen != 0) {
        infoScreens.about();
        menus.back();
    } else if (flags.feedbackOpen != 0) {
        feedback_.repaintFeedbackScreen();
    } else if (flags.saveButtonShown != 0 && state == kPaused) {
        game.drawPauseScreen();
    } else {
        menus.openmenu();
    }
    if (state == kPaused && flags.saveButtonShown == 0) game.drawPauseLine();
}

}  // namespace coilix
