/*
 * Turns key presses into commands, with a set of screen flags as the record of what is on view. A
 * press first clears flags, then steers, starts, loads, pauses or resumes, and next goes to
 * screenKey if no game is running by then. The MENU tab and the reminder line of a paused game
 * come last, since they are painted over the screen the key has just opened. The game's state is
 * read anew at each step, so a key that starts a game opens no screen in the same press.
 */
#include "app/keyboard.h"

#include <optional>

namespace coilix {

namespace {

// A modifier pressed alone clears flags but paints nothing, so the keys held for the cheat menu's
// combination leave the picture as it is.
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

}  // namespace

void Keyboard::keyDown(int pressed, ShiftState shift) {
    ScreenFlags& flags = c_.flags;
    GameSession& session = c_.session;
    Game& game = session.game();
    KeyActions& actions = c_.actions;
    if (!c_.window.surfaceVisible() || flags.feedbackOpen != 0) return;

    // Any key makes the boxes of the screen on view inactive.
    flags.menuOpen = flags.gameMenuOpen = flags.resultsMenuOpen = flags.programmeMenuOpen = 0;
    flags.confirmOpen = flags.exitOpen = flags.helpOpen = flags.aboutOpen = 0;
    // Delete leaves this flag alone because screenKey clears the highscores only while it is 1.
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
    if (c_.startUp.picturesShowing()) return;
    flags.cheatsOpen = 0;
    flags.settingsOpen = 0;
    c_.canvas.setBrushColor(kWhite);

    // While a finished game waits for a name, letters belong to the name: a B typed there must not
    // start a game.
    if (game.data.nameEntryPending <= 0) {
        if (const auto direction = directionOf(pressed)) game.steer(*direction);
        if (game.data.gameState == GameState::NoGame) {
            if (pressed == 'B') {
                if (actions.savedGameExists()) {
                    flags.confirmOpen = 1;
                    c_.menus.confirm();
                } else {
                    actions.newgame();
                }
            } else if (pressed == 'P') {
                actions.hideFeedbackControls();
                if (actions.savedGameExists()) {
                    flags.gameMenuOpen = 0;
                    c_.surface.setHoverCursor();
                    actions.loadgame();
                } else {
                    c_.menus.noSavedGames();
                }
            }
        }
        // One press changes the state once: the else keeps a game that has just been paused from
        // being resumed by the same Space.
        if (pressed == key::Space) {
            if (game.data.gameState == GameState::Running) {
                flags.highscoresOpen = 0;
                flags.saveButtonShown = 1;
                session.pause();
                c_.menus.back();
                c_.menus.savegamebutton();
            } else if (game.data.gameState == GameState::Paused) {
                session.resume();
                actions.hideFeedbackControls();
            }
        }
        if (game.data.gameState != GameState::Running) screenKey(pressed, shift);
        if (pressed != key::Space && !isModifier(pressed) &&
            game.data.gameState != GameState::Running) {
            // C, L and Delete are not listed because screenKey paints the tab for them itself. B
            // gets here when it has opened the new-game question, not when it has started a game.
            switch (pressed) {
                case 'G':
                case key::F1:
                case 'Y':
                case 'H':
                case 'J':
                case 'B':
                case 'P':
                    c_.menus.back();
                    break;
                default:
                    break;
            }
            actions.hideFeedbackControls();
        }
    }

    // With saveButtonShown still set the pause screen itself is on view, and it needs no reminder
    // line.
    if (game.data.gameState == GameState::Paused && pressed != key::Space && !isModifier(pressed) &&
        flags.saveButtonShown == 0) {
        session.pauseScreen().paintReminderLine();
    }
}

// The screens a key opens when no game runs or the game is paused.
void Keyboard::screenKey(int pressed, ShiftState shift) {
    ScreenFlags& flags = c_.flags;
    KeyActions& actions = c_.actions;
    if (pressed == 'J') actions.openAbout();
    if (pressed == 'H') actions.openHighscores();
    if (pressed == key::Delete && flags.highscoresOpen == 1) {
        c_.highscores.clear(c_.files);
        c_.highscoresScreen.highscores();
        c_.menus.back();
    }
    if (pressed == 'Y') actions.openSettings();
    if (pressed == 'C') {
        actions.openStatistics();
        // Set after the screen is opened, because keyDown has cleared the flag for this press.
        flags.statsOpen = 1;
        c_.menus.back();
        actions.hideFeedbackControls();
    }
    if (pressed == key::Escape) c_.menus.exit();
    if (pressed == 'L') {
        flags.resultsMenuOpen = 0;
        actions.openAchievements();
        c_.menus.back();
        actions.hideFeedbackControls();
    }
    if (pressed == 'G' || pressed == key::F1) actions.openHelp();
    const GameState state = c_.session.state();
    const bool cheatsAllowed = state == GameState::NoGame ||
                               (state == GameState::Paused && isOn(c_.settings.pauseSpeedChange));
    // Y has already opened the settings above, so the full combination paints the cheat menu over
    // them. In a paused game without pauseSpeedChange the settings are what stays.
    if (cheatsAllowed && shift.ctrl && shift.shift && shift.alt && pressed == 'Y') {
        actions.chitmenu();
        c_.menus.back();
    }
}

}  // namespace coilix
