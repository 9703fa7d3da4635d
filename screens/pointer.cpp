#include "screens/pointer.h"

namespace coilix {

bool PointerInput::inMenuRow(int row, int x, int y) const {
    return layout::menuBox(row, surface_.width(), surface_.height()).containsStrictly(x, y);
}

bool PointerInput::menuTabLive() const {
    return game_.gameState != kRunning && flags_.menuOpen == 0 && !actions_.nameBoxShown();
}

void PointerInput::returnToMainMenu() {
    surface_.canvas.setBrushColor(kWhite);
    flags_ = ScreenFlags{};
    menus_.openmenu();
    actions_.hideFeedbackControls();
}

void PointerInput::imgMouseDown(int x, int y) {
    const int w = surface_.width();
    const int h = surface_.height();
    clickConsumed = 0;

    // A box that leaves its menu for another screen: the menu's flag goes, the screen is drawn
    // with its MENU tab, and the pointer shows the hand where the box was.
    auto leaveFor = [&](std::uint8_t& menuFlag, auto&& showScreen) {
        menuFlag = 0;
        showScreen();
        menus_.back();
        menus_.setHoverCursor();
    };

    if (flags_.programmeMenuOpen != 0) {
        if (inMenuRow(1, x, y)) leaveFor(flags_.programmeMenuOpen, [&] { actions_.openHelp(); });
        if (inMenuRow(2, x, y)) {
            leaveFor(flags_.programmeMenuOpen, [&] { actions_.openSettings(); });
        }
        if (inMenuRow(3, x, y)) leaveFor(flags_.programmeMenuOpen, [&] { actions_.openAbout(); });
        if (menus_.reportTabRegion().containsStrictly(x, y)) {
            actions_.openBugReport();
            menus_.setHoverCursor();
        }
        if (const auto rate = menus_.rateTabRegion(); rate && rate->containsStrictly(x, y)) {
            actions_.openRating();
            menus_.setHoverCursor();
        }
    }

    if (flags_.resultsMenuOpen != 0) {
        if (inMenuRow(1, x, y)) {
            leaveFor(flags_.resultsMenuOpen, [&] {
                actions_.openStatistics();
                flags_.statsOpen = 1;
            });
        }
        if (inMenuRow(2, x, y)) {
            leaveFor(flags_.resultsMenuOpen, [&] { actions_.openHighscores(); });
        }
        if (inMenuRow(3, x, y)) {
            leaveFor(flags_.resultsMenuOpen, [&] { actions_.openAchievements(); });
        }
    }

    if (flags_.menuOpen != 0) {
        flags_.settingsOpen = 0;
        flags_.cheatsOpen = 0;
        flags_.exitOpen = 0;
        if (game_.gameState == kNoGame && inMenuRow(1, x, y)) {
            leaveFor(flags_.menuOpen, [&] { menus_.game(); });
        }
        if (inMenuRow(2, x, y)) leaveFor(flags_.menuOpen, [&] { menus_.result(); });
        if (inMenuRow(3, x, y)) leaveFor(flags_.menuOpen, [&] { menus_.programme(); });
        if (inMenuRow(4, x, y)) {
            flags_.menuOpen = 0;
            menus_.exit();
            menus_.setHoverCursor();
        }
    }

    if (flags_.confirmOpen != 0) {
        if (layout::yesBox(w, h).containsStrictly(x, y)) {
            clickConsumed = 1;
            menus_.setHoverCursor();
            actions_.newGame();
            actions_.deleteSavedGame();
            flags_.confirmOpen = 0;
        }
        if (layout::noBox(w, h).containsStrictly(x, y)) {
            clickConsumed = 1;
            flags_.gameMenuOpen = 1;
            menus_.game();
            flags_.confirmOpen = 0;
        }
    }

    if (flags_.gameMenuOpen != 0 && clickConsumed == 0) {
        flags_.menuOpen = 0;
        if (inMenuRow(2, x, y)) {
            flags_.gameMenuOpen = 0;
            if (actions_.savedGameExists()) {
                menus_.confirm();
            } else {
                menus_.setHoverCursor();
                actions_.newGame();
            }
        }
        if (inMenuRow(3, x, y)) {
            if (actions_.savedGameExists()) {
                flags_.gameMenuOpen = 0;
                menus_.setHoverCursor();
                actions_.loadSavedGame();
            } else {
                menus_.noSavedGames();
            }
        }
    }

    if (flags_.exitOpen != 0) {
        if (layout::yesBox(w, h).containsStrictly(x, y)) {
            menus_.setHoverCursor();
            actions_.quit();
        }
        if (layout::noBox(w, h).containsStrictly(x, y)) {
            menus_.setHoverCursor();
            flags_.menuOpen = 1;
            flags_.exitOpen = 0;
            menus_.openmenu();
        }
    }

    if (menuTabLive() && menus_.menuTabRegion().containsStrictly(x, y)) returnToMainMenu();

    if (game_.gameState == kPaused && flags_.saveButtonShown == 0) actions_.drawPauseLine();
}

void PointerInput::imgMouseMove(int x, int y) {
    const int w = surface_.width();
    const int h = surface_.height();
    bool hover = false;
    auto test = [&](bool inside) { hover = hover || inside; };

    if (game_.gameState != kRunning) {
        menus_.setNormalCursor();
        if (flags_.menuOpen != 0) {
            test(game_.gameState == kNoGame && inMenuRow(1, x, y));
            for (int row = 2; row <= 4; ++row) test(inMenuRow(row, x, y));
        }
        if (flags_.programmeMenuOpen != 0) {
            for (int row = 1; row <= 3; ++row) test(inMenuRow(row, x, y));
            test(menus_.reportTabRegion().containsStrictly(x, y));
            const auto rate = menus_.rateTabRegion();
            test(rate && rate->containsStrictly(x, y));
        }
        if (flags_.resultsMenuOpen != 0) {
            for (int row = 1; row <= 3; ++row) test(inMenuRow(row, x, y));
        }
        if (flags_.gameMenuOpen != 0) {
            test(inMenuRow(2, x, y));
            test(inMenuRow(3, x, y));
        }
        if (flags_.exitOpen != 0 || flags_.confirmOpen != 0) {
            test(layout::yesBox(w, h).containsStrictly(x, y));
            test(layout::noBox(w, h).containsStrictly(x, y));
        }
    }
    if (menuTabLive()) test(menus_.menuTabRegion().containsStrictly(x, y));
    if (hover) menus_.setHoverCursor();
}

}  // namespace coilix
