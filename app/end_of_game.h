#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "platform/files.h"
#include "records/achievements.h"
#include "records/highscores.h"
#include "records/statistics.h"
#include "screens/problems.h"
#include "screens/view.h"

namespace coilix {

// Deletes Game.bin. A saved game that cannot be deleted only stays offered: neither the end of a
// game nor a new game over a saved one stops for it.
void removeSavedGame(const Files& files);

// Everything the end of a game touches.
struct EndOfGameContext {
    Surface& surface;
    const Files& files;
    const Clock& clock;
    Sound& sound;
    GameSession& session;
    TSettings& settings;
    Achievements& achievements;
    Highscores& highscores;
    TStatistics& statistics;
    // Makes the timer that records the game once its name is confirmed.
    TimerFactory& timers;
    LineEdit& nameBox;
    Problems& problems;
    // The game has been recorded in the highscore table: the table is to be shown.
    std::function<void()> recorded;
};

// The end of a game: the result screen, the name box, and the recording of a good result in the
// statistics and the highscore table. A file that fails on the way is reported and the end of the
// game still completes, so the player is never left on a screen that takes no keys. While the
// name box waits for a name the result takes every key and wears no MENU tab.
class EndOfGame : public View {
  public:
    // The name box takes the names the highscore table keeps: 15 characters that its code page
    // holds.
    explicit EndOfGame(EndOfGameContext context);

    // Called once, by the tick that finds the collision. Returns whether the name box asks for
    // the player's name.
    bool endGame();
    // The result of the game, and the name box while it waits for a name, laid out again for the
    // surface's size over the finished game's field.
    void paint() override;
    bool wearsMenuTab() const override;
    std::optional<Lead> key(int pressed, ShiftState shift) override;
    // A key pressed in the name box; returns whether it confirmed the name.
    bool nameBoxKeyDown(int key);
    // Whether the game's result waits for the player's name.
    bool nameEntryPending() const { return nameEntryPending_; }

    // The timer that records the game, every second from the end of a game that qualifies until
    // its name is confirmed; for whoever drives the program without a window.
    Timer& recordTimer() { return *recordTimer_; }

  private:
    // "GAME OVER" (or "YOU WIN") and the score, over whatever the surface shows.
    void paintTitleAndScore();
    // The request for a name and the name box below it.
    void placeNameBox();
    // The record timer: once the name is confirmed, records the game and tells that it did.
    void recordNamedGame();

    EndOfGameContext c_;
    std::unique_ptr<Timer> recordTimer_;
    bool nameEntryPending_ = false;
    // The name confirmed in the name box.
    std::string playerName_;
    std::int32_t recordedScore_ = 0;
    std::int32_t recordedSpeed_ = 0;
};

}  // namespace coilix
