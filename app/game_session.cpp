/*
 * Runs a game on two timers: the tick advances the rules and paints what they report, the other
 * counts the game's seconds. start(), resume() and continueLoaded() set the tick's interval from
 * the settings and hide the cursor, while pause() and stopClocks() halt both timers. Continuing a
 * saved game takes two calls, load() and then continueLoaded(), with the decoded cells kept in
 * loaded_ between them. pauseDue_ only asks for a pause; the game stops when pause() is called.
 */
#include "app/game_session.h"

#include <stdexcept>
#include <vector>

#include "game/saved_game.h"
#include "text/lines.h"

namespace coilix {

GameSession::GameSession(GameSessionContext context)
    : c_(std::move(context)),
      settings_(c_.settingsState.settings),
      tickTimer_(c_.platform.timers.createTimer([this] { tick(); }, TimerPrecision::Precise)),
      secondsTimer_(
          c_.platform.timers.createTimer([this] { countSecond(); }, TimerPrecision::Coarse)),
      game_(settings_, c_.platform.random, c_.platform.canvas.width(), c_.platform.canvas.height()),
      painter_(c_.platform.canvas, c_.platform.resources, c_.texts, settings_) {
    // The tick gets no interval yet, since that depends on the settings at the moment a game
    // starts or goes on.
    tickTimer_->setEnabled(false);
    secondsTimer_->setInterval(1000);
    secondsTimer_->setEnabled(false);
}

void GameSession::tick() {
    const TickReport report = game_.advance();
    if ((report.ateRed || report.ateYellow) && isOn(settings_.soundOn)) c_.platform.sound.beep();
    painter_.paintTick(game_, report);
    // Comes last, so that whatever the end of the game draws lies over this tick's painting.
    if (report.collided) c_.collided();
}

void GameSession::steerBy(int pressed) {
    switch (pressed) {
        case key::Up:
            game_.steer(Direction::Up);
            break;
        case key::Down:
            game_.steer(Direction::Down);
            break;
        case key::Left:
            game_.steer(Direction::Left);
            break;
        case key::Right:
            game_.steer(Direction::Right);
            break;
        default:
            break;
    }
}

std::optional<Lead> GameSession::key(int pressed, ShiftState) {
    if (pressed == key::Space) return Lead::of(Lead::Kind::PauseGame);
    steerBy(pressed);
    return Lead::stay();
}

void GameSession::countSecond() {
    game_.countSecond();
}

void GameSession::start() {
    pauseDue_ = false;
    secondsTimer_->setEnabled(true);
    game_.start([this](const GameData& laid) { painter_.drawNewField(laid); });
    painter_.drawFoodAndScore(game_.data());
    tickTimer_->setInterval(Game::tickInterval(settings_));
    tickTimer_->setEnabled(true);
    c_.platform.window.setCursor(Cursor::Hidden);
}

void GameSession::pause() {
    pauseDue_ = false;
    c_.surface.setNormalCursor();
    stopClocks();
    game_.pause();
}

void GameSession::resume() {
    c_.platform.window.setCursor(Cursor::Hidden);
    // Worked out anew, so a speed changed during the pause takes effect.
    tickTimer_->setInterval(Game::tickInterval(settings_));
    tickTimer_->setEnabled(true);
    secondsTimer_->setEnabled(true);
    game_.resume();
}

void GameSession::stopClocks() {
    tickTimer_->setEnabled(false);
    secondsTimer_->setEnabled(false);
}

void GameSession::save() {
    // The clock has to be in settings_ before the copy is taken, because load() restores seconds
    // and distance from that copy.
    writeClock(game_.data(), settings_);
    // Starts from the settings saved last, so fields that copySavedFields leaves alone keep their
    // saved values.
    TSettings copy = c_.settingsState.savedSettings;
    copySavedFields(settings_, copy);
    writeSavedGame(c_.platform.files, encodeSavedGame(game_.data()), copy, c_.settingsState);
}

bool GameSession::savedGameExists() const {
    return c_.platform.files.exists(kSavedGameFile);
}

GameSession::Loaded GameSession::load() {
    const Files& files = c_.platform.files;
    secondsTimer_->setEnabled(true);
    if (!files.exists(kSavedGameFile)) return {Loaded::NoFile, {}, WindowShape::Normal};
    std::vector<std::uint8_t> bytes;
    // Decoded into a local, so a file that fails here leaves loaded_ and the settings as they
    // were.
    std::vector<TCell> saved;
    try {
        bytes =
            files.read(kSavedGameFile, kSavedGameReadLimit).value_or(std::vector<std::uint8_t>{});
        saved = decodeSavedGame(bytes);
    } catch (const std::exception& error) {
        secondsTimer_->setEnabled(false);
        c_.problems.reportEveryTime(error.what());
        return {Loaded::Unusable, {}, WindowShape::Normal};
    }
    // A copy of another game's settings is not this game's: it goes on with the player's own
    // settings, and its clock, which that copy held, starts again.
    if (copyBelongs(c_.settingsState.savedSettings, bytes)) {
        copySavedFields(c_.settingsState.savedSettings, settings_);
    } else {
        settings_.gameSeconds = 0;
        settings_.gameDistance = 0;
    }
    // Follows both branches because it takes the clock from settings_: the saved seconds and
    // distance when the copy belongs to the game, otherwise 0.
    readClock(settings_, game_);
    loaded_ = std::move(saved);
    return Loaded{.outcome = Loaded::Read,
                  .caption = c_.texts.text(settings_.language, line::Caption),
                  .shape = shapeOf(settings_)};
}

void GameSession::continueLoaded() {
    pauseDue_ = game_.resumeSaved(std::move(loaded_));
    loaded_.clear();
    drawField();
    tickTimer_->setInterval(Game::tickInterval(settings_));
    // Only the tick is started here; load() has already switched the seconds timer on.
    tickTimer_->setEnabled(true);
    c_.platform.window.setCursor(Cursor::Hidden);
}

void GameSession::fitField() {
    const bool shrank = game_.setField(c_.platform.canvas.width(), c_.platform.canvas.height());
    // Only raises the flag: a further resize that loses nothing must not cancel a pause still due.
    if (shrank && state() == GameState::Running) pauseDue_ = true;
}

void GameSession::drawField() {
    painter_.drawField(game_.data());
}

}  // namespace coilix
