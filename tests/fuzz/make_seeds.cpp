// Writes the seed corpora of the fuzz harnesses: small files made by the program's own encoders,
// and a few damaged ones. Run from the build: coilix_fuzz_seeds tests/fuzz/corpus
// The signature seeds of fuzz_minisign are made by hand (see that harness) and left alone.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/byte_io.h"
#include "game/saved_game.h"
#include "platform/fake/fake_resources.h"
#include "records/achievements.h"
#include "records/highscores.h"
#include "records/ole_date.h"
#include "records/statistics.h"
#include "settings/settings_record.h"
#include "tests/fuzz/tick_picture_input.h"
#include "text/cp1251.h"
#include "text/text_table.h"

namespace coilix {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

fs::path root;

void seed(const std::string& harness, const std::string& name, const Bytes& bytes) {
    fs::create_directories(root / harness);
    std::ofstream(root / harness / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void seed(const std::string& harness, const std::string& name, const std::string& text) {
    seed(harness, name, Bytes(text.begin(), text.end()));
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void settingsSeeds() {
    const Bytes defaults = encodeSettings(defaultSettings());
    seed("settings", "defaults.bin", join({defaults, encodeSettings(TSettings{})}));
    seed("settings", "one_record.bin", defaults);
    TSettings live = defaultSettings();
    live.passWalls = live.noGrowth = live.autopilot2 = live.soundOn = 1;
    live.installId = "2026.11.3.9.0.0.0.10.0.0.7";
    live.lastReportDate = SystemTime{2026, 11, 2, 3, 9, 0, 0, 10};
    TSettings saved = defaultSettings();
    saved.speedDelay = 100, saved.language = Language::Russian, saved.fullScreen = 1,
    saved.morePoints = 1;
    saved.gameSeconds = 75, saved.gameDistance = 420;
    seed("settings", "saved_game.bin", join({encodeSettings(live), encodeSettings(saved)}));
    // Damaged: a partial record; values no version writes (an overlong name, the extreme speeds).
    seed("settings", "partial.bin", cut(defaults, 57));
    TSettings extreme = defaultSettings();
    extreme.speedDelay = kMin, extreme.language = Language{kMax}, extreme.pauseSpeedChange = 0xFF;
    Bytes odd = encodeSettings(extreme);
    odd[65] = 0xFF;  // the install id's length byte
    TSettings slowest = extreme;
    slowest.speedDelay = kMax, slowest.fullScreen = 7;
    seed("settings", "extreme.bin", join({odd, encodeSettings(slowest)}));
}

Bytes savedGame(std::vector<TCell> cells) {
    GameData data;
    data.snakeLength = static_cast<std::int32_t>(cells.size()) - 1;
    data.cells = std::move(cells);
    return encodeSavedGame(data);
}

void savedGameSeeds() {
    const Bytes three = savedGame({{200, 300, 0, 0, 0, 12, 1},
                                   {300, 300, 1, 0, 0, 0, 0},
                                   {290, 300, 1, 0, 0, 0, 0},
                                   {280, 300, 1, 0, 0, 0, 0}});
    seed("saved_game", "three.bin", three);
    // A bulge halfway down a bent body, and a yellow food counting down.
    seed("saved_game", "fed.bin",
         savedGame({{100, 100, 0, 0, 0, 57, 60},
                    {150, 200, 0, -1, 0, 0, 0},
                    {150, 210, 0, -1, 1, 150, 220},
                    {150, 220, 1, 0, 0, 0, 0},
                    {140, 220, 1, 0, 0, 0, 0},
                    {130, 220, 0, 1, 0, 0, 0}}));
    // The same three segments played with every cheat: the byte past the last record.
    Bytes cheats = three;
    cheats.push_back(0xFF);
    seed("saved_game", "cheats.bin", cheats);
    // Damaged: no snake; a direction of 2; the farthest positions a game may hold.
    seed("saved_game", "no_snake.bin", cut(three, 40));
    seed("saved_game", "bad_direction.bin",
         savedGame({{0, 0, 0, 0, 0, 0, 1}, {50, 50, 2, 0, 0, 0, 0}, {40, 50, 1, 0, 0, 0, 0}}));
    seed("saved_game", "far.bin",
         savedGame({{-1000000, 1000000, 0, 0, 0, 1000000000, 1000000},
                    {1000000, -1000000, -1, 1, 1, -1000000, 1000000},
                    {-1000000, 1000000, 1, -1, 0, 0, 0}}));
}

void highscoreSeeds() {
    const double day = oleDateOf(CivilDate{2026, 12, 2});
    std::vector<THighscore> table;
    for (int i = 0; i < 10; ++i) {
        table.push_back(THighscore{i == 0 ? toCp1251("Игрок") : "Player " + std::to_string(i),
                                   500 - 40 * i, 90 - 5 * i, day - i});
    }
    const Bytes full = encodeAll(table, encodeHighscore);
    seed("highscores", "full.bin", full);
    seed("highscores", "three.bin", cut(full, 3 * kHighscoreRecordSize));
    std::vector<THighscore> placeholders(10, placeholderEntry());
    seed("highscores", "placeholders.bin", encodeAll(placeholders, encodeHighscore));
    // Damaged: a partial second record; a name longer than its field, a NaN date, extreme values.
    seed("highscores", "partial.bin", cut(full, 50));
    Bytes odd =
        encodeHighscore(THighscore{"x", kMax, kMin, std::numeric_limits<double>::quiet_NaN()});
    odd[0] = 0xFF;
    Bytes early = encodeHighscore(THighscore{"\x98\xFF", kMin, kMax, -1e300});
    seed("highscores", "extreme.bin", join({odd, early}));
}

void statisticsSeeds() {
    TStatistics one = freshStatistics();
    recordGame(one, 35, 7, 61, 400);
    seed("statistics", "one_game.bin", encodeStatistics(one));
    seed("statistics", "fresh.bin", encodeStatistics(freshStatistics()));
    TStatistics more = one;
    recordGame(more, 120, 15, 3700, 2000);
    countSeconds(more, 9000);
    // Two records and a partial one: the last whole record counts.
    seed("statistics", "two_records.bin",
         join({encodeStatistics(one), encodeStatistics(more), cut(encodeStatistics(one), 20)}));
    // Damaged: too short; every field at the edge of its range.
    seed("statistics", "short.bin", cut(encodeStatistics(one), 30));
    TStatistics edge;
    edge.gamesPlayed = kMax, edge.scoreTotal = kMax, edge.scoreMin = kMin, edge.timeInGame = kMin;
    edge.timeTotal = kMax, edge.timeMin = kMin, edge.timeMax = kMax, edge.distanceTotal = -1;
    seed("statistics", "edge.bin", encodeStatistics(edge));
}

void achievementSeeds() {
    fake::FakeResources resources;
    const auto texts = std::make_unique<TextTable>();  // clang 14 fails on a local table
    texts->load(resources.text("title"));
    Achievements achievements;
    achievements.setGoals();
    achievements.evaluateEndOfGame(120, 9, 0);
    achievements.evaluateTime(400);
    achievements.rebuildTexts(*texts, Language::English);
    const Bytes english = encodeAll(achievements.achievements, encodeAchievement);
    seed("achievements", "english.bin", english);
    achievements.rebuildTexts(*texts, Language::Russian);
    seed("achievements", "russian.bin", encodeAll(achievements.achievements, encodeAchievement));
    // Damaged: five and a half records; progress past its goal and below zero, overlong texts.
    seed("achievements", "partial.bin", cut(english, 5 * kAchievementRecordSize + 60));
    TAchievement odd{"x", "y", kMax, 0};
    Bytes first = encodeAchievement(odd);
    first[0] = 0xFF, first[51] = 0xFF;
    odd.progress = kMin;
    seed("achievements", "extreme.bin", join({first, encodeAchievement(odd)}));
}

void textTableSeeds() {
    const Bytes table = readFile(fake::assetsFolder() / "title.txt");
    // The first 30 lines of the program's own table, with its byte-order mark.
    std::size_t end = 2;
    for (int lines = 0; lines < 30 && end + 3 < table.size(); end += 2) {
        if (table[end] == '\n' && table[end + 1] == 0) ++lines;
    }
    seed("text_table", "title_start.txt", cut(table, end));
    // Damaged: lone surrogates, a pair cut in half, an odd last byte, no backslashes.
    seed("text_table", "surrogates.txt",
         Bytes{0xFF, 0xFE, 'A',  0, 0x00, 0xD8, '\\', 0, 0x3D, 0xD8, 0x00, 0xDE,
               0x00, 0xDC, '\\', 0, '\r', 0,    '\n', 0, 0x3D, 0xD8, 'x'});
    seed("text_table", "no_fields.txt", Bytes{'a', 0, '\r', 0, '\n', 0, '\r', 0, 'b', 0});
}

void textSeeds() {
    const fs::path assets = fake::assetsFolder();
    seed("license", "License_EN.txt", readFile(assets / "License_EN.txt"));
    seed("license", "License_RU.txt", readFile(assets / "License_RU.txt"));
    seed("license", "damaged.txt", std::string("One\rtwo\r\n\r\n\x98\xFF\xC0 no end"));

    seed("lastversion", "newer.txt", "1.2.3.2\r\n");
    seed("lastversion", "own.txt", "1.2.3.1\r\n");
    seed("lastversion", "own_no_end.txt", "1.2.3.1");
    seed("lastversion", "error_page.txt",
         "<html>\r\n<head><title>404 Not Found</title></head>\r\n</html>\r\n");

    seed("whatsnew", "english.txt", "Faster snake\r\nNew colours\r\n");
    seed("whatsnew", "russian.txt", "\xCD\xEE\xE2\xE0\xFF \xE7\xEC\xE5\xFF\r\n");  // Новая змея
    std::string many;
    for (int i = 0; i < 120; ++i) many += "line " + std::to_string(i) + "\n";
    seed("whatsnew", "too_many_lines.txt", many);
    seed("whatsnew", "damaged.txt", std::string("\r\r\n\n\x98\0x", 8));

    seed("appsize", "size.txt", "1048576\r\n");
    seed("appsize", "smallest.txt", "  -2147483648  ");
    seed("appsize", "too_large.txt", "2147483648\r\n");
    seed("appsize", "not_a_number.txt", "12 kB\r\n");
}

// A game of `count` random steps, mostly ticks and turns; `percent` of the other steps drawn
// from `others`.
Bytes randomGame(unsigned seed, int count, int percent, const Bytes& others) {
    using namespace fuzz::tick_picture;
    std::mt19937 random(seed);
    Bytes steps;
    for (int k = 0; k < count; ++k) {
        const unsigned roll = random() % 100;
        if (roll < static_cast<unsigned>(percent) && !others.empty()) {
            steps.push_back(others[random() % others.size()]);
        } else if (roll % 5 == 0) {
            steps.push_back(step(kSteer, static_cast<int>(random() % 4)));
        } else {
            steps.push_back(step(kTick));
        }
    }
    return steps;
}

// The seeds of fuzz_tick_picture (see tick_picture_input.h). Most play the small fields that the
// fuzzer's inputs play, about as many steps as the harness runs of them; those on the window, the
// full screens and the long snakes are sealed.
void tickPictureSeeds() {
    using namespace fuzz::tick_picture;
    auto small = [](int size, std::initializer_list<Bytes> parts) {
        return join({Bytes{static_cast<std::uint8_t>(size)}, join(parts)});
    };
    auto large = [](int size, std::initializer_list<Bytes> parts) {
        Bytes input = join({Bytes{static_cast<std::uint8_t>(size)}, join(parts)});
        seal(input);
        return input;
    };
    // The cheats in the harness's order, on (bit 3) and off.
    enum { passWalls, passSelf, noGrowth, morePoints, autopilot1, autopilot2 };
    auto on = [](int cheat) { return step(kCheat, cheat | 8); };
    auto off = [](int cheat) { return step(kCheat, cheat); };
    Bytes allCheats;
    for (int cheat = passWalls; cheat <= autopilot2; ++cheat) {
        allCheats.push_back(on(cheat));
        allCheats.push_back(off(cheat));
    }
    Bytes everything = allCheats;
    for (std::uint8_t s : {step(kPause, 0), step(kPause, 1), step(kLanguage, 0), step(kLanguage, 1),
                           step(kNewGame)}) {
        everything.push_back(s);
    }
    for (int size = 0; size < 8; ++size) everything.push_back(step(kResize, size));
    for (int length = 0; length < 16; length += 3) everything.push_back(step(kLongSnake, length));
    const Bytes walls = {on(passWalls), on(passSelf)};
    const Bytes eating = {on(autopilot2)};

    // Small fields: turns on the grid; through the walls of a field of no whole number of cells,
    // off the grid and back; the texts at the top overlapping, counting down; a tall field; a
    // snake longer than the field; everything mixed; a long snake through the wall.
    seed("tick_picture", "turns.bin", small(0, {randomGame(1, 150, 0, {})}));
    seed("tick_picture", "odd_walls.bin", small(1, {walls, randomGame(2, 150, 0, {})}));
    seed("tick_picture", "narrow_texts.bin",
         small(2, {eating, randomGame(3, 150, 4,
                                      {step(kLanguage, 1), step(kLanguage, 0), on(morePoints),
                                       off(morePoints)})}));
    seed("tick_picture", "tall_countdown.bin",
         small(5, {eating, randomGame(4, 100, 3, {on(passWalls), step(kNewGame)})}));
    seed("tick_picture", "long_snake.bin",
         small(0, {Bytes{step(kLongSnake, 6)}, randomGame(5, 60, 3, allCheats)}));
    seed("tick_picture", "mixed.bin", small(3, {randomGame(6, 200, 15, everything)}));
    // A snake laid on a field of whole cells, which then takes a size of none: the snake goes
    // through the wall and round again, its middle between the grid's cells, head and tail on it.
    seed("tick_picture", "through_the_wall.bin",
         small(0, {Bytes{step(kLongSnake, 0), step(kResize, 1)}, Bytes(60, step(kTick))}));

    // Sealed: the window with a long snake, through the walls of a full screen of no whole number
    // of cells, and the longest snake on the largest screen for two ticks.
    seed("tick_picture", "window_long_snake.bin",
         large(8, {Bytes{step(kLongSnake, 7)}, randomGame(7, 60, 2, eating)}));
    seed("tick_picture", "odd_full_screen.bin",
         large(13, {walls, randomGame(8, 60, 4, {on(autopilot2), step(kNewGame)})}));
    seed("tick_picture", "four_k_snake.bin",
         large(15, {Bytes{step(kLongSnake, 15)}, randomGame(10, 2, 0, {})}));
}

}  // namespace
}  // namespace coilix

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: coilix_fuzz_seeds CORPUS_FOLDER\n";
        return 2;
    }
    coilix::root = argv[1];
    coilix::settingsSeeds();
    coilix::savedGameSeeds();
    coilix::highscoreSeeds();
    coilix::statisticsSeeds();
    coilix::achievementSeeds();
    coilix::textTableSeeds();
    coilix::textSeeds();
    coilix::tickPictureSeeds();
    return 0;
}
