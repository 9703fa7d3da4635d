/*
 * Paints the highscores from the file on every paint, not from the table in memory, and lets
 * Delete empty them. Each decoded record is stored in the shared table on its way to the screen,
 * so painting also brings that table up to the file's state. A failed read is reported and then
 * takes the same path as a missing file.
 */
#include "screens/highscores_screen.h"

#include "core/arith.h"
#include "core/byte_io.h"
#include "records/ole_date.h"
#include "text/cp1251.h"
#include "text/lines.h"

namespace coilix {

void HighscoresScreen::paint() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    surface_.setNormalCursor();
    surface_.clear();
    canvas.setFontSize(roundDiv(h, 30));
    surface_.centred(line::Highscores, roundDiv(h, 60));

    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = files_.read(kHighscoresFile, kHighscoreEntries * kHighscoreRecordSize);
    } catch (const std::exception& error) {
        problems_.report(error.what());
    }
    if (bytes) {
        // Six edges bound five columns; a width of 600 gives 10, 41, 250, 380, 450 and 600.
        const int bounds[] = {roundDiv(w, 60),      roundDiv(41 * w, 600), roundDiv(5 * w, 12),
                              roundDiv(19 * w, 30), roundDiv(3 * w, 4),    w};
        const auto records = wholeRecords(*bytes, kHighscoreRecordSize, kHighscoreEntries);
        for (int i = 1; i <= static_cast<int>(records.size()); ++i) {
            THighscore& entry = table_.highscoreTable[static_cast<std::size_t>(i) - 1];
            entry = decodeHighscore(records[static_cast<std::size_t>(i) - 1]);
            const int headingTop = roundDiv(h, 12);
            // Drawn along with each row, so a file without a whole record shows no headings.
            surface_.centredBetween("№", bounds[0], bounds[1], headingTop);
            for (int column = 1; column <= 4; ++column) {
                surface_.centredBetween(surface_.text(line::HighscoreHeadings + column - 1),
                                        bounds[column], bounds[column + 1], headingTop);
            }
            // With h = 600 the rows start at 90, 130, 170, below the headings at 50; the 64-bit
            // product cannot overflow.
            const int top = roundDiv(std::int64_t{h} * (4 * i + 5), 60);
            // A date with no civil day leaves its cell empty.
            const auto day = civilDateOf(entry.date);
            const std::string cells[] = {
                std::to_string(i) + ":", fromCp1251(entry.name), std::to_string(entry.score),
                std::to_string(entry.speed),
                day ? clock_.shortDate(day->year, day->month, day->day) : std::string()};
            for (int column = 0; column < 5; ++column) {
                surface_.centredBetween(cells[column], bounds[column], bounds[column + 1], top);
            }
        }
        surface_.centred(line::DeleteHighscores, roundDiv(5 * h, 6));
    } else {
        surface_.centred(line::NoHighscores, roundDiv(h, 6));
    }
}

std::optional<Lead> HighscoresScreen::key(int pressed, ShiftState) {
    if (pressed != key::Delete) return std::nullopt;
    table_.clear(files_);
    return Lead::redraw();
}

}  // namespace coilix
