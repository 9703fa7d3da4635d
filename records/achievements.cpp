#include "records/achievements.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/arith.h"
#include "platform/byte_io.h"
#include "records/cp1251.h"

namespace coilix {

namespace {

constexpr std::int32_t kGoals[kAchievementCount] = {21,  1,   1,    1,   1,    10,   50,  100,
                                                    300, 500, 1000, 10,  50,   100,  300, 500,
                                                    1,   900, 1800, 300, 3600, 86400};

constexpr int kTitleLine = 27;

// The texts of the achievements: title line and condition, with the number and closing text of
// the conditions built from pieces.
std::pair<std::string, std::string> textsOf(int number, const TextTable& t, int language,
                                            std::int32_t progress) {
    auto line = [&](int n) { return t.text(language, n); };
    switch (number) {
        case 1:
            return {line(44), line(64)};
        case 2:
            return {line(45), line(65)};
        case 3:
            return {line(46), line(66)};
        case 4:
            return progress == 0 ? std::pair{line(47), line(67)} : std::pair{line(48), line(68)};
        case 5:
            return {line(49), line(69)};
        case 17:
            return {line(61), line(72)};
        case 18:
            return {line(62), line(73) + " 15 " + line(75)};
        case 19:
            return {line(63), line(73) + " 30 " + line(75)};
        case 20:
            return {"00:05", line(74) + " 5 " + line(75)};
        case 21:
            return {"60", line(74) + " 1 " + line(76)};
        case 22:
            return {"86400", line(74) + " 1 " + line(77)};
        default:
            break;
    }
    if (number >= 6 && number <= 11) {
        return {line(50 + number - 6), line(70) + " " + std::to_string(kGoals[number - 1]) + ")"};
    }
    return {line(56 + number - 12), line(71) + " " + std::to_string(kGoals[number - 1]) + ")"};
}

std::string cut(const std::string& cp1251) {
    return cp1251.size() > kAchievementTextCapacity ? cp1251.substr(0, kAchievementTextCapacity)
                                                    : cp1251;
}

}  // namespace

std::vector<std::uint8_t> encodeAchievement(const TAchievement& record) {
    ByteWriter out;
    out.shortString(record.title, kAchievementTextCapacity);
    out.shortString(record.condition, kAchievementTextCapacity);
    out.zeros(2);
    out.i32(record.progress);
    out.i32(record.goal);
    return out.take();
}

TAchievement decodeAchievement(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes.first(kAchievementRecordSize));
    TAchievement record;
    record.title = in.shortString(kAchievementTextCapacity);
    record.condition = in.shortString(kAchievementTextCapacity);
    in.skip(2);
    record.progress = in.i32();
    record.goal = in.i32();
    return record;
}

void Achievements::load(const Files& files) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = files.read(kAchievementsFile, kAchievementCount * kAchievementRecordSize);
    } catch (const std::exception&) {
        setGoals();
        throw;
    }
    if (bytes) {
        const auto records = wholeRecords(*bytes, kAchievementRecordSize, achievements.size());
        for (std::size_t k = 0; k < records.size(); ++k)
            achievements[k] = decodeAchievement(records[k]);
    }
    setGoals();
}

void Achievements::setGoals() {
    for (int k = 0; k < kAchievementCount; ++k)
        achievements[static_cast<std::size_t>(k)].goal = kGoals[k];
}

void Achievements::saveachievements(const Files& files) const {
    files.write(kAchievementsFile, encodeAll(achievements, encodeAchievement));
}

void Achievements::countUnlock() {
    std::int32_t& count = at(1).progress;
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

void Achievements::earnOnce(int number) {
    TAchievement& a = at(number);
    if (a.progress != 1) countUnlock();
    a.progress = 1;
}

void Achievements::threshold(int number, std::int32_t value) {
    TAchievement& a = at(number);
    if (a.progress == a.goal) return;
    if (value >= a.goal) {
        countUnlock();
        a.progress = a.goal;
    } else if (value > a.progress) {
        a.progress = value;
    }
}

void Achievements::evaluateEndOfGame(std::int32_t score, std::int32_t length,
                                     std::int32_t seconds) {
    earnOnce(2);
    if (score == 0) earnOnce(5);
    for (int number = 6; number <= 11; ++number) threshold(number, score);
    for (int number = 12; number <= 16; ++number) threshold(number, length);
    if (seconds < 1) earnOnce(17);
    threshold(18, seconds);
    threshold(19, seconds);
}

void Achievements::evaluateTime(std::int32_t timeInGame) {
    for (int number = 20; number <= 22; ++number) {
        TAchievement& a = at(number);
        if (timeInGame < a.goal) {
            a.progress = timeInGame;
        } else if (a.progress != a.goal) {
            countUnlock();
            a.progress = a.goal;
        }
    }
}

void Achievements::rebuildTexts(const TextTable& texts, int language) {
    for (int number = 1; number <= kAchievementCount; ++number) {
        TAchievement& a = at(number);
        const auto [title, condition] = textsOf(number, texts, language, a.progress);
        a.title = cut(toCp1251(title));
        a.condition = cut(toCp1251(condition));
    }
}

int progressPercent(std::int32_t progress, std::int32_t goal) {
    if (goal == 0) return 0;
    return static_cast<int>(roundDivHalfEven(std::int64_t{progress} * 100, goal));
}

void AchievementsScreen::achieve() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    surface_.setNormalCursor();
    achievements_.rebuildTexts(texts_, settings_.language);
    achievements_.evaluateTime(timeInGame_);
    surface_.clear();
    canvas.setFontSize(roundDiv(h, 30));
    surface_.centred(kTitleLine, roundDiv(h, 600));
    canvas.setFontSize(roundDiv(h, 60));
    canvas.setPenWidth(h / 300);
    for (int k = 1; k <= kAchievementCount; ++k) {
        const TAchievement& a = achievements_.at(k);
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
