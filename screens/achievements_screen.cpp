/*
 * Paints the achievements as two columns of eleven progress rings, each with its percentage inside
 * and its texts beside it. paint() first has the shared achievements rebuild their texts, so the
 * language and progress of the moment show, then sets font and pen for paintRing(), which relies
 * on both.
 */
#include "screens/achievements_screen.h"

#include <cmath>
#include <numbers>

#include "core/arith.h"
#include "text/cp1251.h"
#include "text/lines.h"

namespace coilix {

void AchievementsScreen::paint() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    surface_.setNormalCursor();
    achievements_.rebuildTexts(texts_, settings_.language);
    surface_.clear();
    canvas.setFontSize(roundDiv(h, 30));
    surface_.centred(line::Achievements, roundDiv(h, 600));
    canvas.setFontSize(roundDiv(h, 60));
    canvas.setPenWidth(h / 300);
    for (int k = 1; k <= kAchievementCount; ++k) {
        const TAchievement& a = achievements_.at(Achievement{k});
        // Entry 12 opens the second column at row 1. With a height of 600, rows stand 50 pixels
        // apart, from 50 to 550.
        const int xc = k <= 11 ? w / 20 : 11 * w / 20;
        const int row = k <= 11 ? k : k - 11;
        paintRing(xc, (h * row) / 12, a.progress, a.goal, fromCp1251(a.title),
                  fromCp1251(a.condition));
    }
    canvas.setFontSize(roundDiv(h, 40));
    canvas.setPenWidth(1);
}

void AchievementsScreen::paintRing(int centreX, int centreY, std::int32_t progress,
                                   std::int32_t goal, const std::string& title,
                                   const std::string& condition) {
    Canvas& canvas = surface_.canvas;
    const int h = surface_.height();
    const int r = h / 30;
    canvas.setBrushColor(kBlack);
    canvas.ellipse(centreX - r, centreY - r, centreX + r, centreY + r);
    canvas.line(centreX, centreY, centreX, centreY - r);
    // At progress 0 and at the full goal the pie ends where it starts, at twelve o'clock, so its
    // shape cannot tell the two apart; the brush colour does.
    const bool complete = goal != 0 && static_cast<double>(progress) / goal == 1.0;
    canvas.setBrushColor(complete ? kBlack : kWhite);
    // What stays black runs clockwise from twelve o'clock over the fraction progress / goal.
    const double theta =
        goal != 0 ? 2 * std::numbers::pi * (goal - static_cast<double>(progress)) / goal : 0;
    // The angle is that of the missing part, taken anticlockwise from twelve. At a quarter done it
    // is 270 degrees, which ends at three o'clock and leaves twelve to three black.
    const int endX = static_cast<int>(roundHalfEven(centreX - r * std::sin(theta)));
    const int endY = static_cast<int>(roundHalfEven(centreY - r * std::cos(theta)));
    canvas.pie(centreX - r, centreY - r, centreX + r, centreY + r, centreX, centreY - r, endX,
               endY);

    // Without a clear brush the percentage would stand on a filled box over the ring.
    canvas.setBrushClear();
    canvas.setFontColor(kGrey);
    const std::string percent = std::to_string(progressPercent(progress, goal)) + "%";
    canvas.textOut(centreX - r + ((2 * h) / 30 - canvas.textWidth(percent)) / 2,
                   centreY - r + ((2 * h) / 30 - canvas.textHeight(percent)) / 2, percent);
    canvas.setBrushColor(kWhite);
    canvas.setFontColor(kBlack);
    canvas.textOut(centreX + h / 24, centreY - h / 30, title);
    canvas.textOut(centreX + h / 24, centreY, condition);
}

}  // namespace coilix
