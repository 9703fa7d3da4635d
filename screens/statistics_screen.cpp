/*
 * Draws the statistics as text: the time in game, the number of games, and four sections of four
 * values each. Painting takes the stored totals, works out the averages on the spot and formats
 * them as plain numbers or as times. The time line has its own method, which the full paint also
 * calls, so it can be refreshed alone.
 */
#include "screens/statistics_screen.h"

#include "core/arith.h"
#include "text/lines.h"

namespace coilix {

void StatisticsScreen::paintTimeLine() {
    const int h = surface_.height();
    surface_.canvas.textOut(surface_.width() / 300, roundDiv(h, 12),
                            surface_.text(line::TimeInGame) + formatTime(timeInGame_()));
}

void StatisticsScreen::paint() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    const TStatistics& s = statistics_;
    surface_.setNormalCursor();
    surface_.clear();
    canvas.setFontSize(roundDiv(h, 30));
    surface_.centred(line::Statistics, roundDiv(h, 600));
    // This is the last font size set here, so a later paintTimeLine on its own writes in the same
    // size.
    canvas.setFontSize(roundDiv(h, 40));
    const int x0 = w / 300;
    paintTimeLine();
    canvas.textOut(x0, roundDiv(h, 6),
                   surface_.text(line::GamesPlayed) + std::to_string(s.gamesPlayed));

    // No games gives 0 instead of a division by zero. The division drops the remainder: a total of
    // 10 over 4 games shows 2.
    auto average = [&](std::int32_t total) {
        return s.gamesPlayed > 0 ? total / s.gamesPlayed : 0;
    };
    auto number = [](std::int32_t n) { return std::to_string(n); };
    struct Section {
        std::int32_t minimum, total, maximum;
        bool time;
        int headingTop, rowTop, lineBelow;
    };
    // The order must match the heading lines, which are read as StatisticsSections plus the index.
    // A lineBelow of -1 means no rule under the section.
    const Section sections[] = {
        {s.scoreMin, s.scoreTotal, s.scoreMax, false, roundDiv(h, 4), roundDiv(3 * h, 10),
         roundDiv(11 * h, 30)},
        {s.lengthMin, s.lengthTotal, s.lengthMax, false, roundDiv(23 * h, 60), roundDiv(13 * h, 30),
         roundDiv(h, 2)},
        {s.timeMin, s.timeTotal, s.timeMax, true, roundDiv(31 * h, 60), roundDiv(17 * h, 30),
         roundDiv(19 * h, 30)},
        {s.distanceMin, s.distanceTotal, s.distanceMax, false, roundDiv(13 * h, 20),
         roundDiv(7 * h, 10), -1},
    };
    const int columns[] = {x0, w / 4, w / 2, 3 * w / 4};
    for (int k = 0; k < 4; ++k) {
        const Section& section = sections[k];
        surface_.centred(line::StatisticsSections + k, section.headingTop);
        const auto show = [&](std::int32_t n) { return section.time ? formatTime(n) : number(n); };
        const std::string averageText =
            section.time && s.gamesPlayed <= 0 ? "0:00:00" : show(average(section.total));
        // The order follows the label lines counted up from StatisticsMin: minimum, average,
        // maximum, total. It differs from the order of the fields in Section.
        const std::string values[] = {show(section.minimum), averageText, show(section.maximum),
                                      show(section.total)};
        for (int c = 0; c < 4; ++c) {
            canvas.textOut(columns[c], section.rowTop,
                           surface_.text(line::StatisticsMin + c) + values[c]);
        }
        if (section.lineBelow >= 0) canvas.line(0, section.lineBelow, w, section.lineBelow);
    }
}

}  // namespace coilix
