/*
 * Turns presses and pointer movement into screen changes. A press walks kPressRules from top to
 * bottom, and a rule whose flag, guard and region match at that moment runs its action, which
 * changes the shared ScreenFlags and calls the menus or ScreenActions. The settings rows, the
 * cheat menu and the tabs get their turn after the table. Movement tests the same regions to
 * choose the cursor and the hover feedback. Since flags change while a press is still being
 * handled, the order of these steps decides how much one press can do.
 */
#include "screens/pointer.h"

namespace coilix {

// The rules of a press, tried in this order; each applies while its screen's flag is set at the
// moment it is tried. The order matters because an action opens another screen at once: a rule
// further down sees that screen's flag in the same press. The screens' regions are laid out so
// that this never matters, with one exception: the NO of the new-game question opens the GAME
// menu right where its boxes are, so the question's two rules set `clickConsumed` and the GAME
// menu's rules skip a consumed press.
const PointerInput::PressRule PointerInput::kPressRules[] = {
    {&ScreenFlags::programmeMenuOpen, Hit::Row1, Guard::None, &PointerInput::openHelp},
    {&ScreenFlags::programmeMenuOpen, Hit::Row2, Guard::None, &PointerInput::openSettings},
    {&ScreenFlags::programmeMenuOpen, Hit::Row3, Guard::None, &PointerInput::openAbout},
    {&ScreenFlags::programmeMenuOpen, Hit::ReportTab, Guard::None, &PointerInput::openBugReport},
    {&ScreenFlags::programmeMenuOpen, Hit::RateTab, Guard::None, &PointerInput::openRating},

    {&ScreenFlags::resultsMenuOpen, Hit::Row1, Guard::None, &PointerInput::openStatistics},
    {&ScreenFlags::resultsMenuOpen, Hit::Row2, Guard::None, &PointerInput::openHighscores},
    {&ScreenFlags::resultsMenuOpen, Hit::Row3, Guard::None, &PointerInput::openAchievements},

    {&ScreenFlags::menuOpen, Hit::Anywhere, Guard::None, &PointerInput::leaveMainMenuDialogs},
    {&ScreenFlags::menuOpen, Hit::Row1, Guard::NoGame, &PointerInput::openGameMenu},
    {&ScreenFlags::menuOpen, Hit::Row2, Guard::None, &PointerInput::openResultsMenu},
    {&ScreenFlags::menuOpen, Hit::Row3, Guard::None, &PointerInput::openProgrammeMenu},
    {&ScreenFlags::menuOpen, Hit::Row4, Guard::None, &PointerInput::openExitQuestion},

    {&ScreenFlags::confirmOpen, Hit::Yes, Guard::None, &PointerInput::confirmNewGame},
    {&ScreenFlags::confirmOpen, Hit::No, Guard::None, &PointerInput::keepSavedGame},

    {&ScreenFlags::gameMenuOpen, Hit::Anywhere, Guard::NotConsumed, &PointerInput::leaveGameMenu},
    {&ScreenFlags::gameMenuOpen, Hit::Row2, Guard::NotConsumed, &PointerInput::chooseNewGame},
    {&ScreenFlags::gameMenuOpen, Hit::Row3, Guard::NotConsumed, &PointerInput::chooseLoadGame},

    {&ScreenFlags::exitOpen, Hit::Yes, Guard::None, &PointerInput::confirmExit},
    {&ScreenFlags::exitOpen, Hit::No, Guard::None, &PointerInput::cancelExit},
};

// Anywhere has no rectangle and gives nullopt, so hits() has to answer for it before asking here.
std::optional<Rect> PointerInput::regionOf(Hit hit) {
    const int w = surface_.width();
    const int h = surface_.height();
    switch (hit) {
        case Hit::Anywhere:
            return std::nullopt;
        case Hit::Row1:
        case Hit::Row2:
        case Hit::Row3:
        case Hit::Row4:
            // Relies on Row1 to Row4 standing next to each other in Hit, since boxes are numbered
            // from 1: Row3 is 3 and Row1 is 1, so box 3 - 1 + 1 = 3 is asked for.
            return layout::menuBox(static_cast<int>(hit) - static_cast<int>(Hit::Row1) + 1, w, h);
        case Hit::Yes:
            return layout::yesBox(w, h);
        case Hit::No:
            return layout::noBox(w, h);
        case Hit::ReportTab:
            return menus_.reportTabRegion();
        case Hit::RateTab:
            return menus_.rateTabRegion();
    }
    return std::nullopt;
}

bool PointerInput::hits(Hit hit, int x, int y) {
    if (hit == Hit::Anywhere) return true;
    const std::optional<Rect> region = regionOf(hit);
    return region && region->containsStrictly(x, y);
}

// Presses and movement share this test, so the tab reacts to both under the same conditions.
bool PointerInput::menuTabLive() {
    return !actions_.gameRunning() && flags_.menuOpen == 0 && !actions_.nameBoxShown();
}

bool PointerInput::ratingShowing() {
    return flags_.feedbackOpen != 0 && actions_.ratingShown();
}

// The flags are reset as a whole before openmenu() runs; the other way round, a flag set while the
// menu is drawn would be wiped.
void PointerInput::returnToMainMenu() {
    surface_.canvas.setBrushColor(kWhite);
    flags_ = ScreenFlags{};
    menus_.openmenu();
    actions_.hideFeedbackControls();
}

void PointerInput::imgMouseDown(int x, int y) {
    // Cleared for each press, or a press consumed earlier would go on blocking the GAME menu's
    // rules.
    clickConsumed = 0;
    // The settings rows take only presses that come while the settings screen shows, not the
    // press on the PROGRAMME menu that opens it.
    const bool settingsShowing = flags_.settingsOpen != 0;
    // The help and about links, and the stars, come before the menus' rules.
    if (flags_.helpOpen != 0 || flags_.aboutOpen != 0) actions_.infoPress(x, y);
    if (ratingShowing()) actions_.starPress(x, y);
    for (const PressRule& rule : kPressRules) {
        if (flags_.*rule.screen == 0) continue;
        if (rule.guard == Guard::NoGame && (actions_.gameRunning() || actions_.gamePaused())) {
            continue;
        }
        if (rule.guard == Guard::NotConsumed && clickConsumed != 0) continue;
        // The walk goes on after a match, so one press can run several rules. On Row2 of the main
        // menu, the Anywhere rule first closes the dialogs, then openResultsMenu() clears
        // menuOpen, and the rules for Row3 and Row4 are skipped.
        if (hits(rule.hit, x, y)) (this->*rule.action)();
    }
    // The flag is read again because the main menu's Anywhere rule may have closed the settings
    // during this press.
    if (settingsShowing && flags_.settingsOpen != 0) {
        settingsScreen_.press(x, y, actions_.speedMayChange());
        // The press may have switched the language, so the caption is fetched again; the tab comes
        // last, on top of the screen.
        surface_.window.setCaption(surface_.text(line::Caption));
        settingsScreen_.options();
        menus_.back();
    }
    // Read after the rules, so a press on the main menu, which clears cheatsOpen, does not reach
    // the cheat menu as well.
    if (flags_.cheatsOpen != 0) actions_.cheatPress(x, y);
    // The MENU tab of every other screen, live whenever no game runs.
    if (menuTabLive() && menus_.menuTabRegion().containsStrictly(x, y)) returnToMainMenu();
    if (flags_.saveButtonShown != 0 && x > 0 && menus_.saveTabRegion().containsStrictly(x, y)) {
        actions_.saveGameFromPause();
    }
    // A screen drawn over a paused game gets the reminder line, except the pause screen itself.
    if (actions_.gamePaused() && flags_.saveButtonShown == 0) actions_.drawPauseLine();
}

// The menu's flag goes first, which keeps its remaining rules from matching the same press. The
// tab is added after the screen is drawn, so that the drawing cannot cover it.
void PointerInput::leaveFor(std::uint8_t& menuFlag, void (ScreenActions::*open)()) {
    menuFlag = 0;
    (actions_.*open)();
    menus_.back();
    menus_.setHoverCursor();
}

void PointerInput::openHelp() {
    leaveFor(flags_.programmeMenuOpen, &ScreenActions::openHelp);
}
void PointerInput::openSettings() {
    leaveFor(flags_.programmeMenuOpen, &ScreenActions::openSettings);
}
void PointerInput::openAbout() {
    leaveFor(flags_.programmeMenuOpen, &ScreenActions::openAbout);
}
// Does not go through leaveFor: neither the menu's flag nor the MENU tab is touched here.
void PointerInput::openBugReport() {
    actions_.bugsend();
    menus_.setHoverCursor();
}
void PointerInput::openRating() {
    actions_.ratesend();
    menus_.setHoverCursor();
}

void PointerInput::openStatistics() {
    leaveFor(flags_.resultsMenuOpen, &ScreenActions::openStatistics);
    flags_.statsOpen = 1;
}
void PointerInput::openHighscores() {
    leaveFor(flags_.resultsMenuOpen, &ScreenActions::openHighscores);
}
void PointerInput::openAchievements() {
    leaveFor(flags_.resultsMenuOpen, &ScreenActions::openAchievements);
}

// A press anywhere on the main menu closes what the menu may have been drawn over.
void PointerInput::leaveMainMenuDialogs() {
    flags_.settingsOpen = 0;
    flags_.cheatsOpen = 0;
    flags_.exitOpen = 0;
}

// Clearing menuOpen stops the later main menu rules for this press. The PROGRAMME and RESULTS
// rules stand above the main menu's in the table, so the press that opens one of those menus
// cannot also pick a row in it; the GAME menu's rules stand below and are still tried.
void PointerInput::openSubmenu(void (MenuScreens::*submenu)()) {
    flags_.menuOpen = 0;
    (menus_.*submenu)();
    menus_.back();
    menus_.setHoverCursor();
}
void PointerInput::openGameMenu() {
    openSubmenu(&MenuScreens::game);
}
void PointerInput::openResultsMenu() {
    openSubmenu(&MenuScreens::result);
}
void PointerInput::openProgrammeMenu() {
    openSubmenu(&MenuScreens::programme);
}
void PointerInput::openExitQuestion() {
    flags_.menuOpen = 0;
    menus_.exit();
    menus_.setHoverCursor();
}

// The saved game is deleted only here, after the player has said YES; the other answer leaves it
// alone.
void PointerInput::confirmNewGame() {
    clickConsumed = 1;
    menus_.setHoverCursor();
    actions_.newgame();
    actions_.deleteSavedGame();
    flags_.confirmOpen = 0;
}
void PointerInput::keepSavedGame() {
    clickConsumed = 1;
    flags_.gameMenuOpen = 1;
    menus_.game();
    flags_.confirmOpen = 0;
}

void PointerInput::leaveGameMenu() {
    flags_.menuOpen = 0;
}
// Starting anew costs the player the saved game, so the question comes first when there is one.
// The flag is cleared before either branch, which also keeps the Row3 rule from seeing this press.
void PointerInput::chooseNewGame() {
    flags_.gameMenuOpen = 0;
    if (actions_.savedGameExists()) {
        menus_.confirm();
    } else {
        menus_.setHoverCursor();
        actions_.newgame();
    }
}
// Without a saved game the flag stays set, so the GAME menu keeps taking presses after the
// message.
void PointerInput::chooseLoadGame() {
    if (actions_.savedGameExists()) {
        flags_.gameMenuOpen = 0;
        menus_.setHoverCursor();
        actions_.loadgame();
    } else {
        menus_.noSavedGames();
    }
}

void PointerInput::confirmExit() {
    menus_.setHoverCursor();
    actions_.quit();
}
// The exit rules are last in the table, so the main menu reopened here cannot take the same press,
// and with menuOpen set the MENU tab does not take it either.
void PointerInput::cancelExit() {
    menus_.setHoverCursor();
    flags_.menuOpen = 1;
    flags_.exitOpen = 0;
    menus_.openmenu();
}

// The tests only collect a yes or no, and the hand is set once at the end if one of them hit. With
// no game running the cursor is first set to normal, so leaving a region takes the hand away.
void PointerInput::imgMouseMove(int x, int y) {
    bool hover = false;
    auto test = [&](Hit hit) { hover = hover || hits(hit, x, y); };

    if (!actions_.gameRunning()) {
        menus_.setNormalCursor();
        if (flags_.menuOpen != 0) {
            // Matches the NoGame guard of the press rule: with a paused game Row1 does nothing, so
            // it shows no hand.
            if (!actions_.gamePaused()) test(Hit::Row1);
            for (Hit row : {Hit::Row2, Hit::Row3, Hit::Row4}) test(row);
        }
        if (flags_.programmeMenuOpen != 0) {
            for (Hit hit : {Hit::Row1, Hit::Row2, Hit::Row3, Hit::ReportTab, Hit::RateTab}) {
                test(hit);
            }
        }
        if (ratingShowing()) actions_.starHover(x, y);
        if (flags_.resultsMenuOpen != 0) {
            for (Hit row : {Hit::Row1, Hit::Row2, Hit::Row3}) test(row);
        }
        if (flags_.gameMenuOpen != 0) {
            test(Hit::Row2);
            test(Hit::Row3);
        }
        if (flags_.exitOpen != 0 || flags_.confirmOpen != 0) {
            test(Hit::Yes);
            test(Hit::No);
        }
        if (flags_.settingsOpen != 0) {
            // Repainting on each movement wipes the tip that hover() drew at the previous
            // position. hover() must therefore come last, after the tab and the pause line.
            settingsScreen_.options();
            menus_.back();
            if (actions_.gamePaused()) actions_.drawPauseLine();
            settingsScreen_.hover(x, y, actions_.speedMayChange());
        }
    }
    if (flags_.aboutOpen != 0 || flags_.helpOpen != 0) actions_.infoHover(x, y);
    if (flags_.cheatsOpen != 0) cheatMenu_.hover(x, y);
    if (menuTabLive()) hover = hover || menus_.menuTabRegion().containsStrictly(x, y);
    if (flags_.saveButtonShown != 0 && x >= 1) {
        hover = hover || menus_.saveTabRegion().containsStrictly(x, y);
    }
    if (hover) menus_.setHoverCursor();
}

}  // namespace coilix
