/*
 * Takes a finished game from its collision to its row in the highscore table. endGame() stops the
 * clocks, shows the score and compares it with the table; only a qualifying game opens the name
 * box and starts the record timer. Enter in the box adds the game to the statistics and clears
 * nameEntryPending_, and the next timer tick writes the highscore. That flag links the steps: it
 * decides who gets the keys, what a repaint shows and whether the timer may record.
 */
#include "app/end_of_game.h"

#include "core/arith.h"
#include "platform/keys.h"
#include "records/ole_date.h"
#include "text/cp1251.h"
#include "text/lines.h"

namespace coilix {

void removeSavedGame(const Files& files) {
    try {
        files.remove(kSavedGameFile);
    } catch (const std::exception&) {
        // Offered again next time; nothing is lost.
    }
}

// The timer is made through c_, which the class declares first, because the parameter has been
// moved from by then.
EndOfGame::EndOfGame(EndOfGameContext context)
    : c_(std::move(context)),
      recordTimer_(c_.timers.createTimer([this] { recordNamedGame(); }, TimerPrecision::Coarse)) {
    recordTimer_->setInterval(1000);
    recordTimer_->setEnabled(false);
    c_.nameBox.setLimit(kNameCapacity, cp1251Holds);
}

bool EndOfGame::endGame() {
    Canvas& canvas = c_.surface.canvas;
    Game& game = c_.session.game();
    const GameData& data = game.data();

    c_.session.stopClocks();
    c_.achievements.evaluateEndOfGame(data.score(), data.snakeLength, data.seconds);
    game.end();
    canvas.setBrushClear();
    c_.surface.setNormalCursor();
    removeSavedGame(c_.files);

    paintTitleAndScore();

    try {
        c_.highscores.readFile(c_.files);
    } catch (const std::exception& error) {
        // Ranked as against a table without games; the unreadable file is never written over.
        c_.problems.report(error.what());
        c_.highscores.highscoreTable.fill(THighscore{});
    }
    // What the table records once the name is confirmed: a game started in the second before the
    // record timer comes must not lend it its score, nor a speed changed since its own.
    recordedScore_ = data.score();
    recordedSpeed_ = speedOf(c_.settings);
    const bool qualifies = ranksAbove(recordedScore_, recordedSpeed_,
                                      c_.highscores.highscoreTable[kHighscoreEntries - 1]);
    if (qualifies) {
        placeNameBox();
        nameEntryPending_ = true;
        // The flag must be up before this: a tick that finds it down records the game at once,
        // under whatever playerName_ holds.
        recordTimer_->setEnabled(true);
        c_.nameBox.setVisible(true);
        return true;
    }
    canvas.setBrushColor(kWhite);
    return false;
}

void EndOfGame::paintTitleAndScore() {
    Canvas& canvas = c_.surface.canvas;
    const int w = c_.surface.width();
    const int h = c_.surface.height();
    canvas.setBrushClear();
    canvas.setFontSize(roundDiv(h, 12));
    c_.surface.centred(isOn(c_.settings.superWins) ? line::YouWin : line::GameOver, roundDiv(h, 6));
    canvas.setFontSize(roundDiv(h, 30));
    const std::string result =
        c_.surface.text(line::YourScore) + std::to_string(c_.session.game().data().score());
    canvas.textOut((w - canvas.textWidth(result)) / 2, roundDiv(5 * h, 12), result);
}

void EndOfGame::placeNameBox() {
    Canvas& canvas = c_.surface.canvas;
    const int w = c_.surface.width();
    const int h = c_.surface.height();
    c_.surface.centred(line::EnterName, roundDiv(7 * h, 12));
    // On a 600 x 600 surface the box starts at 10, 420 and is 580 wide and 40 high, which leaves
    // 10 on either side.
    c_.nameBox.setBounds(roundDiv(w, 60), roundDiv(7 * h, 10), roundDiv(29 * w, 30),
                         roundDiv(h, 15));
    c_.nameBox.setFontSize(roundDiv(h, 30));
    canvas.setFontSize(roundDiv(7 * h, 60));
}

void EndOfGame::paint() {
    // The field goes first, because the result is written over it with a clear brush.
    c_.session.drawField();
    paintTitleAndScore();
    if (nameEntryPending_) {
        placeNameBox();
    } else {
        c_.surface.canvas.setBrushColor(kWhite);
    }
}

bool EndOfGame::wearsMenuTab() const {
    return !nameEntryPending_;
}

std::optional<Lead> EndOfGame::key(int, ShiftState) {
    if (nameEntryPending_) return Lead::stay();
    return std::nullopt;
}

bool EndOfGame::nameBoxKeyDown(int pressed) {
    if (characterCount(c_.nameBox.text()) >= kNameCapacity) c_.sound.beep();
    if (pressed != key::Enter) return false;
    // Read now and not at the timer's tick: once the flag below falls, a new game may replace this
    // data.
    const GameData& data = c_.session.game().data();
    recordGame(c_.statistics, data.score(), data.snakeLength, data.seconds, data.distance);
    nameEntryPending_ = false;
    playerName_ = c_.nameBox.text();
    c_.nameBox.setVisible(false);
    return true;
}

void EndOfGame::recordNamedGame() {
    if (nameEntryPending_) return;
    const SystemTime today = c_.clock.nowLocal();
    THighscore entry;
    // In cp1251 a character is one byte, so cutting after the conversion counts characters.
    entry.name = toCp1251(playerName_).substr(0, kNameCapacity);
    entry.score = recordedScore_;
    entry.speed = recordedSpeed_;
    entry.date = oleDateOf(CivilDate{today.year, today.month, today.day});
    // Off before the write: a failing write must not come back every second.
    recordTimer_->setEnabled(false);
    try {
        c_.highscores.record(c_.files, entry);
    } catch (const std::exception& error) {
        c_.problems.report(error.what());
    }
    // Reached after a failed write too, so the player still gets from the result to the table.
    c_.recorded();
}

}  // namespace coilix
