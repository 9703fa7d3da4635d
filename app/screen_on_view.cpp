/*
 * Picks the one screen on view from the session's data and the flags, then draws it again. The
 * ranking of flags that are set together lives in screenOnView(), so repaint() only switches on a
 * single answer. A pending name entry and a running game are settled before the flags are looked
 * at, and their cases leave repaint() early. The remaining cases draw their screen and fall
 * through to a shared end, which may add the reminder line of a paused game.
 */
#include "app/screen_on_view.h"

namespace coilix {

ScreenOnView screenOnView(const ScreenFlags& flags, const GameData& game) {
    // This comes before the flags, so one left set cannot win: with nameEntryPending 1 and
    // helpOpen 1 the answer is still GameResult.
    if (game.nameEntryPending > 0) return ScreenOnView::GameResult;
    if (game.gameState == GameState::Running) return ScreenOnView::Field;
    // Row order is the ranking: with settingsOpen and gameMenuOpen both set, Settings wins because
    // its row comes first. A new screen needs its row at the right height.
    const struct {
        bool shows;
        ScreenOnView screen;
    } order[] = {
        {flags.cheatsOpen != 0, ScreenOnView::CheatMenu},
        {flags.settingsOpen != 0, ScreenOnView::Settings},
        {flags.statsOpen != 0, ScreenOnView::Statistics},
        {flags.highscoresOpen != 0, ScreenOnView::Highscores},
        {flags.gameMenuOpen != 0, ScreenOnView::GameMenu},
        {flags.resultsMenuOpen != 0, ScreenOnView::ResultsMenu},
        {flags.programmeMenuOpen != 0, ScreenOnView::ProgrammeMenu},
        {flags.confirmOpen != 0, ScreenOnView::ConfirmNewGame},
        {flags.exitOpen != 0, ScreenOnView::ExitQuestion},
        {flags.helpOpen != 0, ScreenOnView::Help},
        {flags.aboutOpen != 0, ScreenOnView::About},
        {flags.feedbackOpen != 0, ScreenOnView::Feedback},
        {flags.saveButtonShown != 0 && game.gameState == GameState::Paused,
         ScreenOnView::PauseScreen},
    };
    for (const auto& entry : order) {
        if (entry.shows) return entry.screen;
    }
    return ScreenOnView::MainMenu;
}

void Repainter::repaint() {
    // Taken before anything is drawn, while saveButtonShown at the end is read afterwards, so a
    // screen that changes that flag as it draws decides about the reminder line.
    const GameState state = c_.session.state();
    switch (screenOnView(c_.flags, c_.session.game().data)) {
        case ScreenOnView::GameResult:
            return;
        case ScreenOnView::Field:
            c_.session.drawField();
            return;
        case ScreenOnView::CheatMenu:
            c_.cheatMenu();
            c_.menus.back();
            break;
        case ScreenOnView::Settings:
            c_.settingsScreen.options();
            c_.menus.back();
            break;
        case ScreenOnView::Statistics:
            c_.statistics();
            c_.menus.back();
            break;
        case ScreenOnView::Highscores:
            c_.highscoresScreen.highscores();
            c_.menus.back();
            break;
        case ScreenOnView::GameMenu:
            c_.menus.game();
            break;
        case ScreenOnView::ResultsMenu:
            c_.menus.result();
            c_.menus.back();
            break;
        case ScreenOnView::ProgrammeMenu:
            c_.menus.programme();
            c_.menus.back();
            break;
        case ScreenOnView::ConfirmNewGame:
            c_.menus.confirm();
            break;
        case ScreenOnView::ExitQuestion:
            c_.menus.exit();
            break;
        case ScreenOnView::Help:
            c_.infoScreens.help();
            c_.menus.back();
            break;
        case ScreenOnView::About:
            c_.infoScreens.about();
            c_.menus.back();
            break;
        case ScreenOnView::Feedback:
            c_.feedback();
            break;
        case ScreenOnView::PauseScreen:
            c_.session.pauseScreen().paint();
            c_.menus.back();
            c_.menus.savegamebutton();
            break;
        case ScreenOnView::MainMenu:
            c_.menus.openmenu();
            break;
    }
    // A screen drawn over a paused game gets the reminder line, except the pause screen itself.
    if (state == GameState::Paused && c_.flags.saveButtonShown == 0)
        c_.session.pauseScreen().paintReminderLine();
}

}  // namespace coilix
