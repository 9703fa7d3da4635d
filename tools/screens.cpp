// Renders every screen of the program with the real Qt canvas into PNG files, at 600 x 600 and at
// 1360 x 740, in English and in Russian, for looking at the layout; and a few of them at device
// pixel ratio 2 (files named 600x600@2x-...), as a high-density screen shows them.
//
//   build/tools/coilix_screenshots OUTPUT_FOLDER      (make screens writes build/screens/)

#include <QApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/qt/headless.h"
#include "tests/support/whole_program.h"
#include "text/cp1251.h"

namespace coilix {
namespace {

// A snake of some length winding over the field, with a swallowed food in its body and a yellow
// food ahead, as a game looks after a while.
void arrangeGame(WholeProgram& form, int w, int h) {
    form.session.start();
    const std::string moves = "RRRRRRRRDDDDDDLLLLLDDDDDRRRRRRRRRRRRUUUUUUUUUUUURRRRRRDDDD";
    GameData& g = dataForLaying(form.session.game());
    const int length = static_cast<int>(moves.size()) + 1;
    g.snakeLength = length;
    g.reserveSnake(length);
    int x = 10 * ((w / 10) / 4);
    int y = 10 * ((h / 10) / 4);
    std::vector<TCell> tailFirst;
    for (char m : moves) {
        const int dx = m == 'R' ? 1 : m == 'L' ? -1 : 0;
        const int dy = m == 'D' ? 1 : m == 'U' ? -1 : 0;
        tailFirst.push_back(TCell{x, y, dx, dy, 0, 0, 0});
        x += 10 * dx;
        y += 10 * dy;
    }
    tailFirst.push_back(TCell{x, y, 0, 1, 0, 0, 0});
    for (int i = 1; i <= length; ++i) g.cells[static_cast<std::size_t>(i)] = tailFirst[length - i];
    g.cells[12].fed = 1;
    g.cells[12].mealX = g.cells[13].x;
    g.cells[12].mealY = g.cells[13].y;
    g.food() = TCell{x + 30, y + 60, 0, 0, 0, 0, 47};
    g.score() = 37;
    form.session.tick();
}

// A game that has just run into the right wall.
void endGame(WholeProgram& form, int w, int h) {
    arrangeGame(form, w, h);
    GameData& g = dataForLaying(form.session.game());
    g.snakeLength = 3;
    for (int i = 1; i <= 3; ++i) {
        g.cells[static_cast<std::size_t>(i)] =
            TCell{10 * (w / 10) - 10 * i, 10 * (h / 20), 1, 0, 0, 0, 0};
    }
    form.session.tick();
}

// The screen put on view as a key or a box puts it there, with the tabs it wears.
void show(WholeProgram& form, Screen screen) {
    form.navigator.show(screen);
}

// The bug report or the rating, opened as a player does: the PROGRAMME box, then its tab.
void openFeedback(WholeProgram& form, int w, int h, bool rating) {
    const auto middle = [&form](const Rect& r) {
        form.press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    middle(layout::menuBox(3, w, h));
    ProgrammeMenu& programme = form.screens.menus.programme;
    middle(rating ? *programme.rateTabRegion() : programme.reportTabRegion());
}

// Ten games in the table, some with Russian names.
void fillHighscores(WholeProgram& form, const Files& files) {
    const char* names[] = {"Alice", "Борис", "Chen",  "Дарья", "Eve",
                           "Фёдор", "Grace", "Игорь", "Ivan",  "Juno"};
    for (int i = 0; i < 10; ++i) {
        form.highscores.record(
            files, THighscore{toCp1251(names[i]), 500 - 45 * i, 50 + 5 * (i % 4), 46371.0 - 9 * i});
    }
}

// Start-up to its end, past the agreement of a first run, on a surface of the given size.
void startUp(WholeProgram& form, HeadlessPlatform& qt, int w, int h) {
    form.create();
    form.startUp.tick();
    form.startUp.tick();
    if (!qt.window.surfaceVisible()) form.offer.proceed();
    qt.canvas.resize(w, h);
    form.session.fitField();
}

// The start-up pictures and the first-run agreement, which always show in the 600 x 600 window.
int startUpShots(const QString& out) {
    int written = 0;
    for (qreal ratio : {1.0, 2.0}) {
        for (int ticks : {0, 1}) {
            const auto folder = std::filesystem::temp_directory_path() / "coilix-screens";
            std::filesystem::remove_all(folder);
            HeadlessPlatform qt(600, 600, folder, ratio);
            WholeProgram form(qt.platform);
            form.create();
            if (ticks == 1) form.startUp.tick();
            const QString file =
                QStringLiteral("%1/600x600%2-%3.png")
                    .arg(out, ratio == 1 ? "" : "@2x", ticks == 0 ? "splash-logo" : "splash-title");
            written += qt.snapshot().save(file) ? 1 : 0;
        }
    }
    for (Language language : {Language::English, Language::Russian}) {
        const auto folder = std::filesystem::temp_directory_path() / "coilix-screens";
        std::filesystem::remove_all(folder);
        HeadlessPlatform qt(600, 600, folder);
        WholeProgram form(qt.platform);
        form.create();
        form.startUp.tick();
        form.startUp.tick();
        if (language == Language::Russian) form.offer.switchTextOrLanguage();
        qt.window.setFixedSize(600, 600);
        const QString file = QStringLiteral("%1/600x600-%2-agreement.png")
                                 .arg(out, language == Language::English ? "en" : "ru");
        written += qt.window.grab().save(file) ? 1 : 0;
    }
    return written;
}

struct Shot {
    const char* name;
    std::function<void(WholeProgram&, int, int)> show;
    // The window with its controls over the surface, not the surface alone.
    bool controls = false;
};

// The window as the player sees it: the surface and the controls shown over it.
QImage windowShot(HeadlessPlatform& qt, int w, int h) {
    qt.canvas.end();
    qt.window.setFixedSize(w, h);
    qt.window.surface().followCanvasSize();
    QImage shot = qt.window.grab().toImage();
    qt.canvas.begin();
    return shot;
}

}  // namespace
}  // namespace coilix

int main(int argc, char** argv) {
    using namespace coilix;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    QDir().mkpath(out);
    const std::vector<Shot> shots = {
        {"menu", [](WholeProgram& f, int, int) { show(f, Screen::MainMenu); }},
        {"game-menu", [](WholeProgram& f, int, int) { show(f, Screen::GameMenu); }},
        {"results", [](WholeProgram& f, int, int) { show(f, Screen::ResultsMenu); }},
        {"programme", [](WholeProgram& f, int, int) { show(f, Screen::ProgrammeMenu); }},
        {"confirm", [](WholeProgram& f, int, int) { show(f, Screen::NewGameQuestion); }},
        {"exit", [](WholeProgram& f, int, int) { show(f, Screen::ExitQuestion); }},
        {"no-saved-games", [](WholeProgram& f, int, int) { show(f, Screen::NoSavedGames); }},
        {"game", [](WholeProgram& f, int w, int h) { arrangeGame(f, w, h); }},
        {"pause",
         [](WholeProgram& f, int w, int h) {
             arrangeGame(f, w, h);
             f.keyDown(key::Space, {});
         }},
        {"pause-saved",
         [](WholeProgram& f, int w, int h) {
             arrangeGame(f, w, h);
             f.keyDown(key::Space, {});
             f.press(20, 10 * (h / 10) - 12);  // the SAVE GAME tab
         }},
        {"settings", [](WholeProgram& f, int, int) { f.keyDown('Y', {}); }},
        {"settings-paused",
         [](WholeProgram& f, int w, int h) {
             arrangeGame(f, w, h);
             f.keyDown(key::Space, {});
             f.settings.soundOn = 1;
             f.settings.speedDelay = 90;
             f.keyDown('Y', {});
             // The pointer over a speed button, which a paused game locks.
             f.pointerMoved(w / 5, h / 5);
         }},
        {"game-over", [](WholeProgram& f, int w, int h) { endGame(f, w, h); }},
        {"highscores-empty", [](WholeProgram& f, int, int) { show(f, Screen::Highscores); }},
        {"highscores-cleared",
         [](WholeProgram& f, int, int) {
             f.keyDown('H', {});
             f.keyDown(key::Delete, {});
         }},
        {"highscores-full", [](WholeProgram& f, int, int) { show(f, Screen::Highscores); }},
        {"statistics",
         [](WholeProgram& f, int, int) {
             recordGame(f.statistics, 37, 12, 95, 240);
             recordGame(f.statistics, 120, 40, 610, 1480);
             recordGame(f.statistics, 0, 3, 0, 2);
             f.statistics.timeInGame = 4321;
             show(f, Screen::Statistics);
         }},
        {"achievements",
         [](WholeProgram& f, int, int) {
             f.achievements.evaluateEndOfGame(0, 3, 0);
             f.achievements.evaluateEndOfGame(160, 55, 700);
             f.statistics.timeInGame = 2000;
             show(f, Screen::Achievements);
         }},
        {"menu-over-paused-game",
         [](WholeProgram& f, int w, int h) {
             arrangeGame(f, w, h);
             f.keyDown(key::Space, {});
             f.press(w - 5, 5);
             f.press(w / 2, h / 2 + 10);
         }},
        {"cheat-menu",
         [](WholeProgram& f, int, int) {
             f.settings.passWalls = f.settings.autopilot1 = f.settings.superWins = 1;
             f.keyDown('Y', {true, true, true});
         }},
        {"help",
         [](WholeProgram& f, int w, int h) {
             f.keyDown('G', {});
             // The pointer over the encyclopedia link.
             f.pointerMoved(w / 2, h / 6);
         }},
        {"about",
         [](WholeProgram& f, int w, int h) {
             f.keyDown('J', {});
             // The pointer over the band that links to the maker's site.
             f.pointerMoved(w / 3, h - 5);
         }},
        {"bug-report", [](WholeProgram& f, int w, int h) { openFeedback(f, w, h, false); }, true},
        {"rating",
         [](WholeProgram& f, int w, int h) {
             openFeedback(f, w, h, true);
             // Two stars chosen, the pointer over the fourth.
             f.press(w / 2 - 100, h / 10 + 50);
             f.pointerMoved(w / 2 + 100, h / 10 + 50);
         },
         true},
    };
    // Every screen at ratio 1; a few at ratio 2, as a high-density screen shows them.
    const struct {
        int w, h;
        qreal ratio;
    } sizes[] = {{600, 600, 1}, {1360, 740, 1}, {600, 600, 2}};
    const std::vector<std::string> dense = {"menu", "game", "achievements", "highscores-full",
                                            "settings"};
    int written = startUpShots(out);
    for (const auto& [w, h, ratio] : sizes) {
        for (Language language : {Language::English, Language::Russian}) {
            for (const Shot& shot : shots) {
                if (ratio != 1 && std::find(dense.begin(), dense.end(), shot.name) == dense.end()) {
                    continue;
                }
                const auto folder = std::filesystem::temp_directory_path() / "coilix-screens";
                std::filesystem::remove_all(folder);
                HeadlessPlatform qt(w, h, folder, ratio);
                WholeProgram form(qt.platform);
                startUp(form, qt, w, h);
                form.settings.language = language;
                if (std::string(shot.name) == "highscores-full") fillHighscores(form, qt.files);
                shot.show(form, w, h);
                const QString file = QStringLiteral("%1/%2x%3%4-%5-%6.png")
                                         .arg(out)
                                         .arg(w)
                                         .arg(h)
                                         .arg(ratio == 1 ? "" : "@2x")
                                         .arg(language == Language::English ? "en" : "ru")
                                         .arg(QLatin1String(shot.name));
                const QImage picture = shot.controls ? windowShot(qt, w, h) : qt.snapshot();
                if (!picture.save(file)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                    return 1;
                }
                ++written;
            }
        }
    }
    std::printf("%d screens in %s\n", written, qPrintable(out));
    return 0;
}
