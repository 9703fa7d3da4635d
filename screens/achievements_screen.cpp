#include "screens/achievements_screen.h"

#include <cmath>
#include <numbers>

#include "core/arith.h"
#include "text/cp1251.h"
#include "text/lines.h"

namespace coilix {

namespace {}  // namespace

void AchievementsScreen::achieve() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    surface_.setNormalCursor();
    achievements_.rebuildTexts(texts_, settings_.language);
    achievements_.evaluateTime(timeInGame_);
    surface_.clear();
    canvas.setFontSize(roundDiv(h, 30));
    surface_.centred(line::Achievements, roundDiv(h, 600));
    canvas.setFontSize(roundDiv(h, 60));
    canvas.setPenWidth(h / 300);
    for (int k = 1; k <= kAchievementCount; ++k) {
        const TAchievement& a = achievements_.at(Achievement{k});
        const int xc = k <= 11 ? w / 20 : 11 * w / 20;
        const int row = k <= 11 ? k : k - 11;
        circle(xc, (h * row) / 12, a.progress, a.goal, fromCp1251(a.title),
               fromCp1251(a.condition));
    }
    canvas.setFontSize(roundDiv(h, 40));
    canvas.setPenWidth(1);
}

void AchievementsScreen::circle(int xc, int yc, std::int32_t dn, std::int32_t tt,
                                const std::string& s1, const std::string& s2) {
    Canvas& canvas = surface_.canvas;
    const int h = surface_.height();
    const int r = h / 30;
    canvas.setBrushColor(kBlack);
    canvas.ellipse(xc - r, yc - r, xc + r, yc + r);
    canvas.line(xc, yc, xc, yc - r);
    const bool complete = tt != 0 && static_cast<double>(dn) / tt == 1.0;
    canvas.setBrushColor(complete ? kBlack : kWhite);
    // What stays black runs clockwise from twelve o'clock over the fraction dn / tt.
    const double theta = tt != 0 ? 2 * std::numbers::pi * (tt - static_cast<double>(dn)) / tt : 0;
    const int endX = static_cast<int>(roundHalfEven(xc - r * std::sin(theta)));
    const int endY = static_cast<int>(roundHalfEven(yc - r * std::cos(theta)));
    canvas.pie(xc - r, yc - r, xc + r, yc + r, xc, yc - r, endX, endY);

    canvas.setBrushClear();
    canvas.setFontColor(kGrey);
    const std::string percent = std::to_string(progressPercent(dn, tt)) + "%";
    canvas.textOut(xc - r + ((2 * h) / 30 - canvas.textWidth(percent)) / 2,
                   yc - r + ((2 * h) / 30 - canvas.textHeight(percent)) / 2, percent);
    canvas.setBrushColor(kWhite);
    canvas.setFontColor(kBlack);
    canvas.textOut(xc + h / 24, yc - h / 30, s1);
    canvas.textOut(xc + h / 24, yc, s2);
}

}  // namespace coilix
