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

#include "app/form2.h"
#include "platform/keys.h"
#include "platform/qt/headless.h"
#include "text/cp1251.h"

namespace coilix {
namespace {

// A snake of some length winding over the field, with a swallowed food in its body and a yellow
// food ahead, as a game looks after a while.
void arrangeGame(TForm2& form, int w, int h) {
    form.session().start();
    const std::string moves = "RRRRRRRRDDDDDDLLLLLDDDDDRRRRRRRRRRRRUUUUUUUUUUUURRRRRRDDDD";
    GameData& g = form.game().data;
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
    form.session().tick();
}

// A game that has just run into the right wall.
void endGame(TForm2& form, int w, int h) {
    arrangeGame(form, w, h);
    GameData& g = form.game().data;
    g.snakeLength = 3;
    for (int i = 1; i <= 3; ++i) {
        g.cells[static_cast<std::size_t>(i)] =
            TCell{10 * (w / 10) - 10 * i, 10 * (h / 20), 1, 0, 0, 0, 0};
    }
    form.session().tick();
}

// The bug report or the rating, opened as a player does: the PROGRAMME box, then its tab.
void openFeedback(TForm2& form, int w, int h, bool rating) {
    const auto middle = [&form](const Rect& r) {
        form.imgMouseDown((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    middle(layout::menuBox(3, w, h));
    middle(rating ? *form.menus().rateTabRegion() : form.menus().reportTabRegion());
}

// Ten games in the table, some with Russian names.
void fillHighscores(TForm2& form, const Files& files) {
    const char* names[] = {"Alice", "Борис", "Chen",  "Дарья", "Eve",
                           "Фёдор", "Grace", "Игорь", "Ivan",  "Juno"};
    for (int i = 0; i < 10; ++i) {
        form.highscores().record(
            files, THighscore{toCp1251(names[i]), 500 - 45 * i, 50 + 5 * (i % 4), 46371.0 - 9 * i});
    }
}

// Start-up to its end, past the agreement of a first run, on a surface of the given size.
void startUp(TForm2& form, HeadlessPlatform& qt, int w, int h) {
    form.FormCreate();
    form.timer1Timer();
    form.timer1Timer();
    if (!qt.window.surfaceVisible()) form.btnagClick();
    qt.canvas.resize(w, h);
    form.session().fitField();
}

// The start-up pictures and the first-run agreement, which always show in the 600 x 600 window.
int startUpShots(const QString& out) {
    int written = 0;
    for (qreal ratio : {1.0, 2.0}) {
        for (int ticks : {0, 1}) {
            const auto folder = std::filesystem::temp_directory_path() / "coilix-screens";
            std::filesystem::remove_all(folder);
            HeadlessPlatform qt(600, 600, folder, ratio);
            TForm2 form(qt.platform);
            form.FormCreate();
            if (ticks == 1) form.timer1Timer();
            const QString file =
                QStringLiteral("%1/600x600%2-%3.png")
                    .arg(out, ratio == 1 ? "" : "@2x", ticks == 0 ? "splash-logo" : "splash-title");
            written += qt.snapshot().save(file) ? 1 : 0;
        }
    }
    for (int language : {kEnglish, kRussian}) {
        const auto folder = std::filesystem::temp_directory_path() / "coilix-screens";
        std::filesystem::remove_all(folder);
        HeadlessPlatform qt(600, 600, folder);
        TForm2 form(qt.platform);
        form.FormCreate();
        form.timer1Timer();
        form.timer1Timer();
        if (language == kRussian) form.btnchangeClick();
        qt.window.setFixedSize(600, 600);
        const QString file = QStringLiteral("%1/600x600-%2-agreement.png")
                                 .arg(out, language == kEnglish ? "en" : "ru");
        written += qt.window.grab().save(file) ? 1 : 0;
    }
    return written;
}

struct Shot {
    const char* name;
    std::function<void(TForm2&, int, int)> show;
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
        {"menu", [](TForm2& f, int, int) { f.menus().openmenu(); }},
        {"game-menu", [](TForm2& f, int, int) { f.menus().game(); }},
        {"results",
         [](TForm2& f, int, int) {
             f.menus().result();
             f.menus().back();
         }},
        {"programme",
         [](TForm2& f, int, int) {
             f.menus().programme();
             f.menus().back();
         }},
        {"confirm", [](TForm2& f, int, int) { f.menus().confirm(); }},
        {"exit", [](TForm2& f, int, int) { f.menus().exit(); }},
        {"no-saved-games", [](TForm2& f, int, int) { f.menus().noSavedGames(); }},
        {"game", [](TForm2& f, int w, int h) { arrangeGame(f, w, h); }},
        {"pause",
         [](TForm2& f, int w, int h) {
             arrangeGame(f, w, h);
             f.FormKeyDown(key::Space, {});
         }},
        {"pause-saved",
         [](TForm2& f, int w, int h) {
             arrangeGame(f, w, h);
             f.FormKeyDown(key::Space, {});
             f.imgMouseDown(20, 10 * (h / 10) - 12);  // the SAVE GAME tab
         }},
        {"settings", [](TForm2& f, int, int) { f.FormKeyDown('Y', {}); }},
        {"settings-paused",
         [](TForm2& f, int w, int h) {
             arrangeGame(f, w, h);
             f.FormKeyDown(key::Space, {});
             f.settings().soundOn = 1;
             f.settings().speedDelay = 90;
             f.FormKeyDown('Y', {});
             // The pointer over a speed button, which a paused game locks.
             f.imgMouseMove(w / 5, h / 5);
         }},
        {"game-over", [](TForm2& f, int w, int h) { endGame(f, w, h); }},
        {"highscores-empty",
         [](TForm2& f, int, int) {
             f.highscoresScreen().highscores();
             f.menus().back();
         }},
        {"highscores-cleared",
         [](TForm2& f, int, int) {
             f.FormKeyDown('H', {});  // no screen of its own yet: Del needs the flag
             f.highscoresScreen().highscores();
             f.FormKeyDown(key::Delete, {});
         }},
        {"highscores-full",
         [](TForm2& f, int, int) {
             f.highscoresScreen().highscores();
             f.menus().back();
         }},
        {"statistics",
         [](TForm2& f, int, int) {
             recordGame(f.statistics(), 37, 12, 95, 240);
             recordGame(f.statistics(), 120, 40, 610, 1480);
             recordGame(f.statistics(), 0, 3, 0, 2);
             f.statistics().timeInGame = 4321;
             f.statisticsScreen().stats();
             f.menus().back();
         }},
        {"achievements",
         [](TForm2& f, int, int) {
             f.achievements().evaluateEndOfGame(0, 3, 0);
             f.achievements().evaluateEndOfGame(160, 55, 700);
             f.statistics().timeInGame = 2000;
             f.achievementsScreen().achieve();
             f.menus().back();
         }},
        {"menu-over-paused-game",
         [](TForm2& f, int w, int h) {
             arrangeGame(f, w, h);
             f.FormKeyDown(key::Space, {});
             f.imgMouseDown(w - 5, 5);
             f.imgMouseDown(w / 2, h / 2 + 10);
         }},
        {"cheat-menu",
         [](TForm2& f, int, int) {
             f.settings().passWalls = f.settings().autopilot1 = f.settings().superWins = 1;
             f.FormKeyDown('Y', {true, true, true});
         }},
        {"help",
         [](TForm2& f, int w, int h) {
             f.FormKeyDown('G', {});
             // The pointer over the encyclopedia link.
             f.imgMouseMove(w / 2, h / 6);
         }},
        {"about",
         [](TForm2& f, int w, int h) {
             f.FormKeyDown('J', {});
             // The pointer over the band that links to the maker's site.
             f.imgMouseMove(w / 3, h - 5);
         }},
        {"bug-report", [](TForm2& f, int w, int h) { openFeedback(f, w, h, false); }, true},
        {"rating",
         [](TForm2& f, int w, int h) {
             openFeedback(f, w, h, true);
             // Two stars chosen, the pointer over the fourth.
             f.imgMouseDown(w / 2 - 100, h / 10 + 50);
             f.imgMouseMove(w / 2 + 100, h / 10 + 50);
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
        for (int language : {kEnglish, kRussian}) {
            for (const Shot& shot : shots) {
                if (ratio != 1 && std::find(dense.begin(), dense.end(), shot.name) == dense.end()) {
                    continue;
                }
                const auto folder = std::filesystem::temp_directory_path() / "coilix-screens";
                std::filesystem::remove_all(folder);
                HeadlessPlatform qt(w, h, folder, ratio);
                TForm2 form(qt.platform);
                startUp(form, qt, w, h);
                form.settings().language = language;
                if (std::string(shot.name) == "highscores-full") fillHighscores(form, qt.files);
                shot.show(form, w, h);
                const QString file = QStringLiteral("%1/%2x%3%4-%5-%6.png")
                                         .arg(out)
                                         .arg(w)
                                         .arg(h)
                                         .arg(ratio == 1 ? "" : "@2x")
                                         .arg(language == kEnglish ? "en" : "ru")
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
