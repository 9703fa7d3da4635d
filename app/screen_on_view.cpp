#include "app/screen_on_view.h"

namespace coilix {

ScreenOnView screenOnView(const ScreenFlags& flags, const GameData& game) {
    if (game.nameEntryPending > 0) return ScreenOnView::GameResult;
    if (game.gameState == kRunning) return ScreenOnView::Field;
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
        {flags.saveButtonShown != 0 && game.gameState == kPaused, ScreenOnView::PauseScreen},
    };
    for (const auto& entry : order) {
        if (entry.shows) return entry.screen;
    }
    return ScreenOnView::MainMenu;
}

}  // namespace coilix
