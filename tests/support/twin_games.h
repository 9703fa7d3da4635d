#pragma once

// Two games played alike on two real Qt canvases. One draws its ticks as the program does, only
// the cells a tick changed; the other, the reference, draws the whole field after every tick.
// Whatever is done to them, their pictures must stay the same bytes.

#include <QImage>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_resources.h"
#include "tests/support/long_snake.h"
#include "text/text_table.h"

namespace coilix::testing {

class TwinGames {
  public:
    // Fields of W x H at the given device pixel ratio; a game starts at once.
    TwinGames(int width, int height, qreal ratio) {
        texts_.load(resources_.text("Title"));
        drawn_ = std::make_unique<Side>(width, height, ratio, resources_, texts_);
        reference_ = std::make_unique<Side>(width, height, ratio, resources_, texts_);
        forBoth([](Side& s) { s.game.newgame(); });
    }

    // One tick: the game draws what changed, the reference the whole field.
    TickReport tick() {
        const std::uint64_t before = drawn_->canvas.changes();
        const TickReport report = drawn_->game.tmeTimer();
        lastTickChanges_ = drawn_->canvas.changes() - before;
        const TickReport same = reference_->game.advance();
        reference_->wholeField.drawTick(reference_->game.data, same);
        log_ << "tick; ";
        if (report.collided) {
            forBoth([](Side& s) { s.game.newgame(); });
            log_ << "new game; ";
        }
        return report;
    }
    void steer(int key) {
        forBoth([key](Side& s) { s.game.steer(key); });
        log_ << "steer " << key << "; ";
    }
    // A cheat switched on or off between two ticks, with nothing drawn.
    void setCheat(std::uint8_t TSettings::*cheat, bool on) {
        forBoth([&](Side& s) { s.settings.*cheat = on ? 1 : 0; });
        log_ << "cheat " << on << "; ";
    }
    void setLanguage(int language) {
        forBoth([language](Side& s) { s.settings.language = language; });
        log_ << "language " << language << "; ";
    }
    // Space, Space: the pause screen over the field or on a cleared one, and back.
    void pauseAndResume(bool clear) {
        forBoth([clear](Side& s) {
            s.settings.pauseNoClear = clear ? 0 : 1;
            s.game.pauseGame();
            s.game.resumeGame();
        });
        log_ << "pause " << clear << "; ";
    }
    // The window took another size, as a window-mode switch does: the field is drawn anew.
    void resize(int width, int height) {
        forBoth([=](Side& s) {
            s.canvas.resize(width, height);
            s.game.fitCellsToField();
            s.game.drawField();
        });
        log_ << "resize " << width << "x" << height << "; ";
    }
    void newGame() {
        forBoth([](Side& s) { s.game.newgame(); });
        log_ << "new game; ";
    }
    // A long snake with walls and body passable, as a loaded game brings it (see laySerpentine).
    void layLongSnake(int length) {
        forBoth([length](Side& s) {
            s.settings.passWalls = 1;
            s.settings.passSelf = 1;
            laySerpentine(s.game.data, s.canvas.width(), s.canvas.height(), length);
            s.game.drawField();
        });
        log_ << "long snake " << length << "; ";
    }

    // Empty while the pictures are the same bytes, else where they first differ.
    std::string difference() {
        const QImage& a = drawn_->image;
        const QImage& b = reference_->image;
        if (a.size() != b.size()) return "the pictures have different sizes";
        for (int y = 0; y < a.height(); ++y) {
            const uchar* rowA = a.constScanLine(y);
            const uchar* rowB = b.constScanLine(y);
            if (std::memcmp(rowA, rowB, static_cast<std::size_t>(a.width()) * 4) == 0) continue;
            int x = 0;
            while (std::memcmp(rowA + 4 * x, rowB + 4 * x, 4) == 0) ++x;
            std::ostringstream out;
            out << "device pixel (" << x << ", " << y << ") differs after: " << log_.str();
            return out.str();
        }
        return {};
    }

    const GameData& data() const { return drawn_->game.data; }
    const GameData& referenceData() const { return reference_->game.data; }
    // How many drawing operations the last tick of the game made.
    std::uint64_t lastTickChanges() const { return lastTickChanges_; }
    int width() const { return drawn_->canvas.width(); }
    int height() const { return drawn_->canvas.height(); }

  private:
    class NoShell final : public GameShell {
        void showNormalCursor() override {}
        void drawPauseTabs() override {}
        void hideFeedbackControls() override {}
    };

    struct Side {
        Side(int width, int height, qreal ratio, QtResources& resources, const TextTable& texts)
            : canvas((makeImage(width, height, ratio), image)),
              game(GameContext{canvas, resources, random, sound, window, texts, settings, *tme,
                               *timergame, shell}),
              wholeField(canvas, resources, texts, settings) {
            settings.language = 0;
        }
        // The image the canvas paints, of its size before the canvas opens it.
        int makeImage(int width, int height, qreal ratio) {
            image = QImage(static_cast<int>(width * ratio), static_cast<int>(height * ratio),
                           QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            return 0;
        }

        QImage image;
        QtCanvas canvas;
        fake::ScriptedRandom random;  // with no script: the same numbers on both sides
        fake::CountingSound sound;
        fake::FakeWindow window;
        fake::FakeTimers timers;
        TSettings settings = defaultSettings();
        std::unique_ptr<Timer> tme = timers.createTimer([] {}, TimerPrecision::Precise);
        std::unique_ptr<Timer> timergame = timers.createTimer([] {}, TimerPrecision::Coarse);
        NoShell shell;
        Game game;
        FieldPainter wholeField;
    };

    template <typename F>
    void forBoth(F&& f) {
        f(*drawn_);
        f(*reference_);
    }

    QtResources resources_;
    TextTable texts_;
    std::unique_ptr<Side> drawn_;
    std::unique_ptr<Side> reference_;
    std::uint64_t lastTickChanges_ = 0;
    std::ostringstream log_;
};

}  // namespace coilix::testing
