#include "app/navigator.h"

#include "app/end_of_game.h"
#include "text/lines.h"

namespace coilix {

namespace {

bool isModifier(int pressed) {
    return pressed == key::Shift || pressed == key::Ctrl || pressed == key::Alt;
}

// The arrows steer.
std::optional<Direction> directionOf(int pressed) {
    switch (pressed) {
        case key::Up:
            return Direction::Up;
        case key::Down:
            return Direction::Down;
        case key::Left:
            return Direction::Left;
        case key::Right:
            return Direction::Right;
        default:
            return std::nullopt;
    }
}

// The keys that leave the pause screen's SAVE GAME tab behind.
bool leavesSaveTab(int pressed) {
    switch (pressed) {
        case key::Escape:
        case 'C':
        case 'H':
        case 'L':
        case 'G':
        case 'Y':
        case 'J':
            return true;
        default:
            return false;
    }
}

// The keys whose screen gets the MENU tab once the key has been handled.
bool drawsMenuTabAfter(int pressed) {
    switch (pressed) {
        case 'G':
        case key::F1:
        case 'Y':
        case 'H':
        case 'J':
        case 'B':
        case 'P':
            return true;
        default:
            return false;
    }
}

}  // namespace

// The rules of a press, tried in this order; each applies while its screen is on view at the
// moment it is tried. The order matters because an action opens another screen at once: a rule
// further down sees that screen in the same press. The screens' regions are laid out so that
// this never matters, with one exception: the NO of the new-game question opens the GAME menu
// right where its boxes are, so the question's two rules consume the press and the GAME menu's
// rules skip a consumed press.
const Navigator::PressRule Navigator::kPressRules[] = {
    {Screen::ProgrammeMenu, Hit::Row1, Guard::None, &Navigator::pressHelp},
    {Screen::ProgrammeMenu, Hit::Row2, Guard::None, &Navigator::pressSettings},
    {Screen::ProgrammeMenu, Hit::Row3, Guard::None, &Navigator::pressAbout},
    {Screen::ProgrammeMenu, Hit::ReportTab, Guard::None, &Navigator::pressBugReport},
    {Screen::ProgrammeMenu, Hit::RateTab, Guard::None, &Navigator::pressRating},

    {Screen::ResultsMenu, Hit::Row1, Guard::None, &Navigator::pressStatistics},
    {Screen::ResultsMenu, Hit::Row2, Guard::None, &Navigator::pressHighscores},
    {Screen::ResultsMenu, Hit::Row3, Guard::None, &Navigator::pressAchievements},

    {Screen::MainMenu, Hit::Row1, Guard::NoGame, &Navigator::pressGameMenu},
    {Screen::MainMenu, Hit::Row2, Guard::None, &Navigator::pressResultsMenu},
    {Screen::MainMenu, Hit::Row3, Guard::None, &Navigator::pressProgrammeMenu},
    {Screen::MainMenu, Hit::Row4, Guard::None, &Navigator::pressExit},

    {Screen::NewGameQuestion, Hit::Yes, Guard::None, &Navigator::confirmNewGame},
    {Screen::NewGameQuestion, Hit::No, Guard::None, &Navigator::keepSavedGame},

    {Screen::GameMenu, Hit::Row2, Guard::NotConsumed, &Navigator::chooseNewGame},
    {Screen::GameMenu, Hit::Row3, Guard::NotConsumed, &Navigator::chooseLoadGame},

    {Screen::ExitQuestion, Hit::Yes, Guard::None, &Navigator::confirmExit},
    {Screen::ExitQuestion, Hit::No, Guard::None, &Navigator::cancelExit},
};

bool Navigator::speedOrCheatsMayChange() const {
    const GameState state = c_.session.state();
    return state == GameState::NoGame ||
           (state == GameState::Paused && isOn(c_.settings.pauseSpeedChange));
}

void Navigator::drawPauseLineIfDue() {
    if (pauseLineDue()) drawPauseLine();
}

void Navigator::drawPauseLine() {
    c_.session.pauseScreen().paintReminderLine();
}

bool Navigator::menuTabLive() const {
    return !gameRunning() && !showing(Screen::MainMenu) && !c_.platform.window.nameBox().visible();
}

bool Navigator::ratingShowing() const {
    return showing(Screen::Feedback) && c_.feedback.ratingShown();
}

// ---- The keyboard ----

void Navigator::keyDown(int pressed, ShiftState shift) {
    if (!c_.platform.window.surfaceVisible() || showing(Screen::Feedback)) return;

    // Any key closes the screen on view, though its picture stays; Delete keeps the highscores,
    // which it clears.
    if (pressed != key::Delete || !showing(Screen::Highscores)) state_.screen = Screen::None;
    if (leavesSaveTab(pressed)) state_.saveTabLive = false;
    c_.platform.canvas.setBrushColor(kWhite);

    GameSession& session = c_.session;
    Game& game = session.game();
    if (!c_.endOfGame.nameEntryPending()) {
        if (const auto direction = directionOf(pressed)) game.steer(*direction);
        if (session.state() == GameState::NoGame) {
            if (pressed == 'B') {
                if (session.savedGameExists()) {
                    state_.screen = Screen::NewGameQuestion;
                    c_.menus.paintNewGameQuestion();
                } else {
                    startGame();
                }
            } else if (pressed == 'P') {
                c_.feedback.hideControls();
                if (session.savedGameExists()) {
                    c_.surface.setHoverCursor();
                    loadGame();
                } else {
                    c_.menus.paintNoSavedGames();
                }
            }
        }
        if (pressed == key::Space) {
            if (gameRunning()) {
                pauseGame();
            } else if (gamePaused()) {
                session.resume();
                c_.feedback.hideControls();
            }
        }
        if (!gameRunning()) screenKey(pressed, shift);
        if (pressed != key::Space && !isModifier(pressed) && !gameRunning()) {
            if (drawsMenuTabAfter(pressed)) c_.menus.paintMenuTab();
            c_.feedback.hideControls();
        }
    }

    if (pressed != key::Space && !isModifier(pressed)) drawPauseLineIfDue();
}

// The screens a key opens when no game runs or the game is paused.
void Navigator::screenKey(int pressed, ShiftState shift) {
    if (pressed == 'J') openAbout();
    if (pressed == 'H') openHighscores();
    if (pressed == key::Delete && showing(Screen::Highscores)) {
        c_.highscores.clear(c_.platform.files);
        c_.highscoresScreen.paint();
        c_.menus.paintMenuTab();
    }
    if (pressed == 'Y') openSettings();
    if (pressed == 'C') {
        openStatistics();
        c_.menus.paintMenuTab();
        c_.feedback.hideControls();
    }
    if (pressed == key::Escape) {
        state_.screen = Screen::ExitQuestion;
        c_.menus.paintExitQuestion();
    }
    if (pressed == 'L') {
        openAchievements();
        c_.menus.paintMenuTab();
        c_.feedback.hideControls();
    }
    if (pressed == 'G' || pressed == key::F1) openHelp();
    if (speedOrCheatsMayChange() && shift.ctrl && shift.shift && shift.alt && pressed == 'Y') {
        openCheatMenu();
        c_.menus.paintMenuTab();
    }
}

// ---- The pointer ----

std::optional<Rect> Navigator::regionOf(Hit hit) {
    const int w = c_.surface.width();
    const int h = c_.surface.height();
    switch (hit) {
        case Hit::Anywhere:
            return std::nullopt;
        case Hit::Row1:
        case Hit::Row2:
        case Hit::Row3:
        case Hit::Row4:
            return layout::menuBox(static_cast<int>(hit) - static_cast<int>(Hit::Row1) + 1, w, h);
        case Hit::Yes:
            return layout::yesBox(w, h);
        case Hit::No:
            return layout::noBox(w, h);
        case Hit::ReportTab:
            return c_.menus.reportTabRegion();
        case Hit::RateTab:
            return c_.menus.rateTabRegion();
    }
    return std::nullopt;
}

bool Navigator::hits(Hit hit, int x, int y) {
    if (hit == Hit::Anywhere) return true;
    const std::optional<Rect> region = regionOf(hit);
    return region && region->containsStrictly(x, y);
}

void Navigator::press(int x, int y) {
    pressConsumed_ = false;
    // The settings rows take only presses that come while the settings screen shows, not the
    // press on the PROGRAMME menu that opens it.
    const bool settingsShowing = showing(Screen::Settings);
    // The help and about links, and the stars, come before the menus' rules.
    if (showing(Screen::Help) || showing(Screen::About)) infoPress(x, y);
    if (ratingShowing()) c_.feedback.starPress(x, y);
    for (const PressRule& rule : kPressRules) {
        if (!showing(rule.screen)) continue;
        if (rule.guard == Guard::NoGame && (gameRunning() || gamePaused())) continue;
        if (rule.guard == Guard::NotConsumed && pressConsumed_) continue;
        if (hits(rule.hit, x, y)) (this->*rule.action)();
    }
    if (settingsShowing && showing(Screen::Settings)) {
        c_.settingsScreen.press(x, y, speedOrCheatsMayChange());
        c_.platform.window.setCaption(c_.surface.text(line::Caption));
        c_.settingsScreen.paint();
        c_.menus.paintMenuTab();
    }
    if (showing(Screen::CheatMenu)) cheatPress(x, y);
    if (menuTabLive() && c_.menus.menuTabRegion().containsStrictly(x, y)) returnToMainMenu();
    if (state_.saveTabLive && x > 0 && c_.menus.saveTabRegion().containsStrictly(x, y)) {
        saveGameFromPause();
    }
    drawPauseLineIfDue();
}

void Navigator::hover(int x, int y) {
    bool hand = false;
    auto test = [&](Hit hit) { hand = hand || hits(hit, x, y); };

    if (!gameRunning()) {
        c_.menus.setNormalCursor();
        if (showing(Screen::MainMenu)) {
            if (!gamePaused()) test(Hit::Row1);
            for (Hit row : {Hit::Row2, Hit::Row3, Hit::Row4}) test(row);
        }
        if (showing(Screen::ProgrammeMenu)) {
            for (Hit hit : {Hit::Row1, Hit::Row2, Hit::Row3, Hit::ReportTab, Hit::RateTab}) {
                test(hit);
            }
        }
        if (ratingShowing()) c_.feedback.starHover(x, y);
        if (showing(Screen::ResultsMenu)) {
            for (Hit row : {Hit::Row1, Hit::Row2, Hit::Row3}) test(row);
        }
        if (showing(Screen::GameMenu)) {
            test(Hit::Row2);
            test(Hit::Row3);
        }
        if (showing(Screen::ExitQuestion) || showing(Screen::NewGameQuestion)) {
            test(Hit::Yes);
            test(Hit::No);
        }
        if (showing(Screen::Settings)) {
            c_.settingsScreen.paint();
            c_.menus.paintMenuTab();
            drawPauseLineIfDue();
            c_.settingsScreen.hover(x, y, speedOrCheatsMayChange());
        }
    }
    if (showing(Screen::About) || showing(Screen::Help)) infoHover(x, y);
    if (showing(Screen::CheatMenu)) c_.cheatMenu.hover(x, y);
    if (menuTabLive()) hand = hand || c_.menus.menuTabRegion().containsStrictly(x, y);
    if (state_.saveTabLive && x >= 1) {
        hand = hand || c_.menus.saveTabRegion().containsStrictly(x, y);
    }
    if (hand) c_.menus.setHoverCursor();
}

void Navigator::leaveFor(void (Navigator::*open)()) {
    state_.screen = Screen::None;
    (this->*open)();
    c_.menus.paintMenuTab();
    c_.menus.setHoverCursor();
}

void Navigator::pressHelp() {
    leaveFor(&Navigator::openHelp);
}
void Navigator::pressSettings() {
    leaveFor(&Navigator::openSettings);
}
void Navigator::pressAbout() {
    leaveFor(&Navigator::openAbout);
}
void Navigator::pressBugReport() {
    state_.screen = Screen::Feedback;
    c_.feedback.openBugReport();
    c_.menus.setHoverCursor();
}
void Navigator::pressRating() {
    state_.screen = Screen::Feedback;
    c_.feedback.openRating();
    c_.menus.setHoverCursor();
}
void Navigator::pressStatistics() {
    leaveFor(&Navigator::openStatistics);
}
void Navigator::pressHighscores() {
    leaveFor(&Navigator::openHighscores);
}
void Navigator::pressAchievements() {
    leaveFor(&Navigator::openAchievements);
}

void Navigator::openSubmenu(Screen submenu, void (MenuScreens::*paint)()) {
    state_.screen = submenu;
    (c_.menus.*paint)();
    c_.menus.paintMenuTab();
    c_.menus.setHoverCursor();
}
void Navigator::pressGameMenu() {
    openSubmenu(Screen::GameMenu, &MenuScreens::paintGameMenu);
}
void Navigator::pressResultsMenu() {
    openSubmenu(Screen::ResultsMenu, &MenuScreens::paintResultsMenu);
}
void Navigator::pressProgrammeMenu() {
    openSubmenu(Screen::ProgrammeMenu, &MenuScreens::paintProgrammeMenu);
}
void Navigator::pressExit() {
    state_.screen = Screen::ExitQuestion;
    c_.menus.paintExitQuestion();
    c_.menus.setHoverCursor();
}

void Navigator::confirmNewGame() {
    pressConsumed_ = true;
    c_.menus.setHoverCursor();
    startGame();
    removeSavedGame(c_.platform.files);
    state_.screen = Screen::None;
}
void Navigator::keepSavedGame() {
    pressConsumed_ = true;
    state_.screen = Screen::GameMenu;
    c_.menus.paintGameMenu();
}

void Navigator::chooseNewGame() {
    state_.screen = Screen::None;
    if (c_.session.savedGameExists()) {
        state_.screen = Screen::NewGameQuestion;
        c_.menus.paintNewGameQuestion();
    } else {
        c_.menus.setHoverCursor();
        startGame();
    }
}
void Navigator::chooseLoadGame() {
    if (c_.session.savedGameExists()) {
        state_.screen = Screen::None;
        c_.menus.setHoverCursor();
        loadGame();
    } else {
        c_.menus.paintNoSavedGames();
    }
}

void Navigator::confirmExit() {
    c_.menus.setHoverCursor();
    c_.quit();
}
void Navigator::cancelExit() {
    c_.menus.setHoverCursor();
    state_.screen = Screen::MainMenu;
    c_.menus.paintMainMenu();
}

// ---- The screens ----

void Navigator::openStatistics() {
    state_.screen = Screen::Statistics;
    c_.runningClock.count();
    c_.statisticsScreen.paint();
    c_.runningClock.showLive();
}

void Navigator::openHighscores() {
    state_.screen = Screen::Highscores;
    c_.highscoresScreen.paint();
}

void Navigator::openAchievements() {
    c_.runningClock.count();
    c_.achievementsScreen.paint();
}

void Navigator::openHelp() {
    state_.screen = Screen::Help;
    c_.infoScreens.paintHelp();
}

void Navigator::openSettings() {
    state_.screen = Screen::Settings;
    c_.settingsScreen.paint();
}

void Navigator::openAbout() {
    state_.screen = Screen::About;
    c_.infoScreens.paintAbout();
}

void Navigator::openCheatMenu() {
    state_.screen = Screen::CheatMenu;
    c_.achievements.earnOnce(Achievement::Cheater);
    c_.cheatMenu.paint();
}

void Navigator::returnToMainMenu() {
    c_.surface.canvas.setBrushColor(kWhite);
    state_ = ScreenState{};
    showMainMenu();
    c_.feedback.hideControls();
}

void Navigator::startAtMainMenu() {
    state_ = ScreenState{};
    showMainMenu();
}

void Navigator::showMainMenu() {
    state_.screen = Screen::MainMenu;
    c_.menus.paintMainMenu();
}

void Navigator::gameEnded() {
    c_.endOfGame.endGame();
    state_.screen = Screen::Result;
}

void Navigator::showHighscores() {
    openHighscores();
    c_.menus.paintMenuTab();
}

void Navigator::feedbackNotSent() {
    if (!showing(Screen::MainMenu)) {
        c_.platform.window.showMessage(c_.surface.text(line::NotSent));
        return;
    }
    state_.screen = Screen::ExitQuestion;
    c_.menus.paintExitQuestion();
}

void Navigator::startGame() {
    c_.session.start();
}

void Navigator::loadGame() {
    const GameSession::Loaded loaded = c_.session.load();
    if (loaded.outcome == GameSession::Loaded::Unusable) {
        // Nothing of the game has started: back to the menu, from where the player goes on.
        startAtMainMenu();
    } else if (loaded.outcome == GameSession::Loaded::Read) {
        // The window takes the game's caption and shape first: the game goes on on that field.
        c_.platform.window.setCaption(loaded.caption);
        c_.windowMode.apply(loaded.windowMode);
        c_.session.continueLoaded();
        // Saved on a larger field: the player sees where the snake was moved before it goes on.
        if (c_.session.pauseDue()) pauseGame();
    }
}

void Navigator::pauseGame() {
    state_.saveTabLive = true;
    c_.session.pause();
    c_.menus.paintMenuTab();
    c_.menus.paintSaveTab();
}

void Navigator::saveGameFromPause() {
    c_.session.save();
    c_.menus.paintGameSaved();
}

// The links open in the default browser; an address left empty opens nothing.
void Navigator::infoPress(int x, int y) {
    const Online& online = c_.platform.online;
    if (showing(Screen::Help) && c_.infoScreens.helpLinkBox().containsStrictly(x, y)) {
        if (!online.addresses.wiki.empty()) online.host.openUrl(online.addresses.wiki);
    }
    if (showing(Screen::About) && c_.infoScreens.inAboutBand(x, y)) {
        c_.achievements.earnOnce(Achievement::ILoveTarvelo);
        if (!online.addresses.site.empty()) online.host.openUrl(online.addresses.site);
    }
}

// Every movement repaints the screen, so the link's label follows the pointer. The screen is
// drawn anew over a paused game, so it gets the reminder line even where the key that opened it
// left the pause screen's tab live.
void Navigator::infoHover(int x, int y) {
    if (showing(Screen::About)) {
        c_.infoScreens.paintAbout();
        c_.menus.paintMenuTab();
        if (c_.infoScreens.inAboutBand(x, y)) c_.infoScreens.linkLabel(line::VisitSite, x, y);
    }
    if (showing(Screen::Help)) {
        c_.infoScreens.paintHelp();
        c_.menus.paintMenuTab();
        if (c_.infoScreens.helpLinkBox().containsStrictly(x, y))
            c_.infoScreens.linkLabel(line::OpenWikipedia, x, y);
    }
    if (gamePaused()) drawPauseLine();
}

// Only the check boxes are live. "Full screen" switches the window mode before its flag, and the
// menu is painted anew at the size the window has then.
void Navigator::cheatPress(int x, int y) {
    const int row = c_.cheatMenu.rowAt(x, y);
    if (row == kFullScreenRow) c_.windowMode.apply(isOn(c_.settings.fullScreen) ? 0 : 1);
    if (row != 0) {
        std::uint8_t& flag = cheatFlag(c_.settings, row);
        flag = isOn(flag) ? 0 : 1;
    }
    openCheatMenu();
    c_.menus.paintMenuTab();
}

// ---- Drawing anew ----

void Navigator::repaint() {
    const bool nameEntryPending = c_.endOfGame.nameEntryPending();
    // The finished game's result with its name box or its MENU tab, laid out for the new size.
    if (nameEntryPending || showing(Screen::Result)) {
        c_.endOfGame.repaintResult();
        if (!nameEntryPending) {
            c_.platform.canvas.setBrushColor(kWhite);
            c_.menus.paintMenuTab();
        }
        return;
    }
    if (gameRunning()) {
        c_.session.drawField();
        // A field that lost a column or a row pauses the game, so the player is not surprised
        // by a wall that came closer or a snake moved onto the field.
        if (c_.session.pauseDue()) pauseGame();
        return;
    }
    switch (state_.screen) {
        case Screen::CheatMenu:
            openCheatMenu();
            c_.menus.paintMenuTab();
            break;
        case Screen::Settings:
            openSettings();
            c_.menus.paintMenuTab();
            break;
        case Screen::Statistics:
            openStatistics();
            c_.menus.paintMenuTab();
            break;
        case Screen::Highscores:
            openHighscores();
            c_.menus.paintMenuTab();
            break;
        case Screen::GameMenu:
            c_.menus.paintGameMenu();
            break;
        case Screen::ResultsMenu:
            c_.menus.paintResultsMenu();
            c_.menus.paintMenuTab();
            break;
        case Screen::ProgrammeMenu:
            c_.menus.paintProgrammeMenu();
            c_.menus.paintMenuTab();
            break;
        case Screen::NewGameQuestion:
            c_.menus.paintNewGameQuestion();
            break;
        case Screen::ExitQuestion:
            c_.menus.paintExitQuestion();
            break;
        case Screen::Help:
            openHelp();
            c_.menus.paintMenuTab();
            break;
        case Screen::About:
            openAbout();
            c_.menus.paintMenuTab();
            break;
        case Screen::Feedback:
            c_.feedback.repaint();
            break;
        case Screen::Result:  // drawn above
            break;
        case Screen::None:
        case Screen::MainMenu:
            if (state_.saveTabLive && gamePaused()) {
                // The field at its new size shows through a pause screen that leaves it.
                c_.session.drawField();
                c_.session.pauseScreen().paint();
                c_.menus.paintMenuTab();
                c_.menus.paintSaveTab();
            } else {
                // With nothing live, the main menu is drawn, and is on view from then on.
                showMainMenu();
            }
            break;
    }
    drawPauseLineIfDue();
}

}  // namespace coilix
