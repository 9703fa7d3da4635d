#include "app/navigator.h"

#include "text/lines.h"

namespace coilix {

namespace {

// A modifier pressed alone closes the screen on view like another key, but paints no tab and no
// reminder line. Ctrl, Shift and Alt held one after another before Y therefore leave the picture
// as it is.
bool isModifier(int pressed) {
    return pressed == key::Shift || pressed == key::Ctrl || pressed == key::Alt;
}

// The keys that leave the pause screen's SAVE GAME tab behind.
bool leavesSaveTab(int pressed) {
    // Once the tab is no longer live, press and hover pass over its region, and repaint does not
    // bring the pause screen back.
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

// The screens a key opens while no game runs.
struct ScreenKey {
    int key;
    Screen screen;
};
constexpr ScreenKey kScreenKeys[] = {
    {'J', Screen::About},
    {'H', Screen::Highscores},
    {'Y', Screen::Settings},
    {'C', Screen::Statistics},
    {key::Escape, Screen::ExitQuestion},
    {'L', Screen::Achievements},
    {'G', Screen::Help},
    {key::F1, Screen::Help},
};

}  // namespace

Situation Navigator::situation() const {
    const GameState game = c_.session.state();
    return Situation{
        .gameUnderway = game != GameState::NoGame,
        .speedOrCheatsMayChange = game == GameState::NoGame ||
                                  (game == GameState::Paused && isOn(c_.settings.pauseSpeedChange)),
    };
}

View* Navigator::view(Screen screen) {
    switch (screen) {
        case Screen::BugReport:
        case Screen::Rating:
            return &c_.feedback;
        case Screen::Result:
        case Screen::NameEntry:
            return &c_.endOfGame;
        case Screen::Game:
            return &c_.session;
        default:
            return c_.screens.of(screen);
    }
}

bool Navigator::menuTabLive() {
    if (gameRunning()) return false;
    if (showing(Screen::None)) return true;
    const View* shown = onView();
    return shown && shown->wearsMenuTab();
}

void Navigator::drawPauseLineIfDue() {
    if (pauseLineDue()) c_.screens.tabs.paintReminderLine();
}

// ---- The keyboard ----

void Navigator::keyDown(int pressed, ShiftState shift) {
    if (state_.cover != Cover::None || showing(Screen::StartUpPictures)) return;
    View* shown = onView();
    if (shown && !shown->takesKeys()) return;
    if (leavesSaveTab(pressed)) state_.saveTabLive = false;
    c_.platform.canvas.setBrushColor(kWhite);

    // A screen drawn over a running game (the highscores its timer recorded) takes no keys of its
    // own: they belong to the game.
    const bool screenTakesKey = shown && (showing(Screen::Game) || !gameRunning());
    if (const std::optional<Lead> taken =
            screenTakesKey ? shown->key(pressed, shift) : std::nullopt) {
        carry(*taken);
    } else {
        // The key closes the screen on view, though its picture stays.
        state_.screen = Screen::None;
        sharedKey(pressed, shift);
    }
    if (pressed != key::Space && !isModifier(pressed)) drawPauseLineIfDue();
}

void Navigator::sharedKey(int pressed, ShiftState shift) {
    GameSession& session = c_.session;
    // The arrows steer a running game under whatever shows over it: the highscores of the game
    // before, recorded by their timer just after this one started.
    if (gameRunning()) session.steerBy(pressed);
    if (pressed == 'B' || pressed == 'P') {
        if (session.state() == GameState::NoGame) {
            if (pressed == 'B') {
                newGame(false);
            } else if (session.savedGameExists()) {
                c_.surface.setHoverCursor();
                loadGame();
            } else {
                show(Screen::NoSavedGames);
            }
        } else if (gamePaused()) {
            // Over a paused game they start nothing; the screen they closed shows its MENU tab,
            // which stays live.
            c_.screens.tabs.paintMenuTab();
        }
    }
    if (pressed == key::Space) {
        if (gameRunning()) {
            pauseGame();
        } else if (gamePaused()) {
            session.resume();
            state_.screen = Screen::Game;
        }
    }
    if (gameRunning()) return;
    if (const std::optional<Screen> screen = screenOfKey(pressed)) show(*screen);
    // The chord is a Y: the cheat menu opens over the settings, when the cheats may change.
    if (pressed == 'Y' && shift.ctrl && shift.shift && shift.alt &&
        situation().speedOrCheatsMayChange) {
        show(Screen::CheatMenu);
    }
}

std::optional<Screen> Navigator::screenOfKey(int pressed) {
    for (const ScreenKey& k : kScreenKeys) {
        if (k.key == pressed) return k.screen;
    }
    return std::nullopt;
}

// ---- The pointer ----

void Navigator::press(int x, int y) {
    if (showing(Screen::StartUpPictures)) return;
    if (View* shown = onView()) carry(shown->press(x, y, situation()));
    Tabs& tabs = c_.screens.tabs;
    if (menuTabLive() && tabs.menuTabRegion().containsStrictly(x, y)) returnToMainMenu();
    if (state_.saveTabLive && x > 0 && tabs.saveTabRegion().containsStrictly(x, y)) {
        saveGameFromPause();
    }
    drawPauseLineIfDue();
}

void Navigator::hover(int x, int y) {
    if (showing(Screen::StartUpPictures)) return;
    bool hand = false;
    View* shown = onView();
    if (!gameRunning()) {
        c_.surface.setNormalCursor();
        if (shown) hand = hoverOver(*shown, x, y);
    }
    Tabs& tabs = c_.screens.tabs;
    if (menuTabLive() && tabs.menuTabRegion().containsStrictly(x, y)) hand = true;
    if (state_.saveTabLive && x >= 1 && tabs.saveTabRegion().containsStrictly(x, y)) hand = true;
    if (hand) c_.surface.setHoverCursor();
}

bool Navigator::hoverOver(View& shown, int x, int y) {
    switch (shown.pointerDrawing()) {
        case View::PointerDrawing::None:
            return shown.hover(x, y, situation());
        case View::PointerDrawing::OverTheScreen: {
            draw();
            drawPauseLineIfDue();
            return shown.hover(x, y, situation());
        }
        case View::PointerDrawing::UnderTheReminder: {
            // Drawn anew over a paused game, the screen gets the reminder line even where the key
            // that opened it left the pause screen's tab live.
            draw();
            const bool hand = shown.hover(x, y, situation());
            if (gamePaused()) c_.screens.tabs.paintReminderLine();
            return hand;
        }
    }
    return false;
}

// ---- Where a lead goes ----

void Navigator::carry(const Lead& lead) {
    switch (lead.kind) {
        case Lead::Kind::Stay:
            break;
        case Lead::Kind::Redraw:
            draw();
            break;
        case Lead::Kind::Open:
            show(lead.screen);
            // The pointer stands where the box was.
            if (lead.hand) c_.surface.setHoverCursor();
            break;
        case Lead::Kind::NewGame:
            newGame(true);
            break;
        case Lead::Kind::NewGameOverSaved:
            c_.surface.setHoverCursor();
            startGame();
            removeSavedGame(c_.platform.files);
            break;
        case Lead::Kind::LoadGame:
            if (c_.session.savedGameExists()) {
                c_.surface.setHoverCursor();
                loadGame();
            } else {
                // Over the GAME menu, whose boxes stay live under the message.
                c_.screens.menus.noSavedGames.paint();
                c_.screens.tabs.paintMenuTab();
            }
            break;
        case Lead::Kind::PauseGame:
            pauseGame();
            break;
        case Lead::Kind::SwitchCheat:
            switchCheat(lead.row);
            break;
        case Lead::Kind::SettingsChanged:
            c_.platform.window.setCaption(c_.surface.text(line::Caption));
            draw();
            break;
        case Lead::Kind::OpenLink:
            openLink(lead);
            break;
        case Lead::Kind::Quit:
            c_.surface.setHoverCursor();
            c_.quit();
            break;
    }
}

void Navigator::show(Screen screen) {
    state_.screen = screen;
    switch (screen) {
        case Screen::Statistics:
            c_.runningClock.count();
            draw();
            c_.runningClock.showLive();
            return;
        case Screen::Achievements:
            c_.runningClock.count();
            c_.achievements.evaluateTime(c_.statistics.timeInGame);
            break;
        case Screen::CheatMenu:
            c_.achievements.earnOnce(Achievement::Cheater);
            break;
        case Screen::BugReport:
            c_.feedback.open(FeedbackScreens::Kind::BugReport);
            break;
        case Screen::Rating:
            c_.feedback.open(FeedbackScreens::Kind::Rating);
            break;
        default:
            break;
    }
    draw();
}

void Navigator::draw() {
    View* shown = onView();
    if (!shown) return;
    shown->paint();
    if (shown->wearsMenuTab()) c_.screens.tabs.paintMenuTab();
    if (showing(Screen::Pause)) c_.screens.tabs.paintSaveTab();
}

void Navigator::returnToMainMenu() {
    c_.surface.canvas.setBrushColor(kWhite);
    state_.saveTabLive = false;
    showMainMenu();
    c_.feedback.hideControls();
}

void Navigator::startAtMainMenu() {
    state_.saveTabLive = false;
    showMainMenu();
}

void Navigator::showMainMenu() {
    show(Screen::MainMenu);
}

void Navigator::showHighscores() {
    show(Screen::Highscores);
}

void Navigator::gameEnded() {
    const bool asksName = c_.endOfGame.endGame();
    state_.screen = asksName ? Screen::NameEntry : Screen::Result;
    if (!asksName) c_.screens.tabs.paintMenuTab();
}

void Navigator::nameConfirmed() {
    state_.screen = Screen::None;
}

void Navigator::feedbackNotSent() {
    if (!showing(Screen::MainMenu)) {
        c_.platform.window.showMessage(c_.surface.text(line::NotSent));
        return;
    }
    show(Screen::ExitQuestion);
}

void Navigator::startGame() {
    c_.session.start();
    state_.screen = Screen::Game;
}

void Navigator::newGame(bool fromBox) {
    if (c_.session.savedGameExists()) {
        show(Screen::NewGameQuestion);
        return;
    }
    if (fromBox) c_.surface.setHoverCursor();
    startGame();
}

void Navigator::loadGame() {
    const GameSession::Loaded loaded = c_.session.load();
    if (loaded.outcome == GameSession::Loaded::Unusable) {
        // Nothing of the game has started: back to the menu, from where the player goes on.
        startAtMainMenu();
    } else if (loaded.outcome == GameSession::Loaded::Read) {
        // The window takes the game's caption and shape first: the game goes on on that field.
        c_.platform.window.setCaption(loaded.caption);
        c_.windowMode.apply(loaded.shape);
        c_.session.continueLoaded();
        state_.screen = Screen::Game;
        // Saved on a larger field: the player sees where the snake was moved before it goes on.
        if (c_.session.pauseDue()) pauseGame();
    }
}

void Navigator::pauseGame() {
    state_.screen = Screen::Pause;
    state_.saveTabLive = true;
    c_.session.pause();
    draw();
}

void Navigator::saveGameFromPause() {
    c_.session.save();
    c_.screens.tabs.paintGameSaved();
}

// "Full screen" switches the window mode before its flag, and the menu is painted anew at the
// size the window has then.
void Navigator::switchCheat(int row) {
    if (row == kFullScreenRow) {
        c_.windowMode.apply(isOn(c_.settings.fullScreen) ? WindowShape::Normal
                                                         : WindowShape::FullScreen);
    }
    if (row != 0) {
        std::uint8_t& flag = cheatFlag(c_.settings, row);
        flag = isOn(flag) ? 0 : 1;
    }
    draw();
}

// The links open in the default browser; an address left empty opens nothing.
void Navigator::openLink(const Lead& lead) {
    const Online& online = c_.platform.online;
    if (lead.earns) c_.achievements.earnOnce(*lead.earns);
    const std::string& url =
        lead.link == Link::Wiki ? online.addresses.wiki : online.addresses.site;
    if (!url.empty()) online.host.openUrl(url);
}

// ---- Drawing anew ----

void Navigator::repaint() {
    if (gameRunning()) {
        c_.session.drawField();
        // A field that lost a column or a row pauses the game, so the player is not surprised
        // by a wall that came closer or a snake moved onto the field.
        if (c_.session.pauseDue()) pauseGame();
        return;
    }
    switch (state_.screen) {
        case Screen::Result:
        case Screen::NameEntry:
            // Laid out for the new size over the finished game's field.
            draw();
            return;
        case Screen::Pause:
            c_.session.drawField();
            draw();
            break;
        case Screen::None:
        case Screen::StartUpPictures:
        case Screen::MainMenu:
        case Screen::NoSavedGames:
        case Screen::Achievements:
        case Screen::Game:
            repaintClosed();
            break;
        default:
            draw();
            break;
    }
    drawPauseLineIfDue();
}

void Navigator::repaintClosed() {
    if (state_.saveTabLive && gamePaused()) {
        // The field at its new size shows through a pause screen that leaves it.
        c_.session.drawField();
        Tabs& tabs = c_.screens.tabs;
        c_.screens.pause.paint();
        tabs.paintMenuTab();
        tabs.paintSaveTab();
    } else {
        // With nothing live, the main menu is drawn, and is on view from then on.
        showMainMenu();
    }
}

}  // namespace coilix
