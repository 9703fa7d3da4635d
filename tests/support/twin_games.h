#pragma once

// Two games played alike on two canvases. One draws its ticks as the program does, only the
// cells a tick changed; the other, the reference, draws the whole field after every tick.
// Whatever is done to them, their pictures must stay the same bytes.
//
// A Surface holds the canvas: `Surface::Resources` is the resources it draws, `canvas` the canvas
// of a Surface(width, height, ratio), and `difference(other)` says where two pictures differ.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/pixel_canvas.h"
#include "screens/field_painter.h"
#include "screens/pause_screen.h"
#include "tests/support/long_snake.h"
#include "text/text_table.h"

namespace coilix::testing {

// The canvas with pixels of the fake platform.
struct PixelSurface {
    using Resources = fake::FakeResources;
    PixelSurface(int width, int height, double) : canvas(width, height) {}
    std::string difference(const PixelSurface& other) const {
        if (canvas.width() != other.canvas.width() || canvas.height() != other.canvas.height()) {
            return "the pictures have different sizes";
        }
        const auto& a = canvas.pixels();
        const auto& b = other.canvas.pixels();
        // One call for the whole picture: the fuzz build traces every comparison of a loop.
        if (std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0) return {};
        const auto k = static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin()).first -
                                                a.begin());
        const std::size_t w = static_cast<std::size_t>(canvas.width());
        return "pixel (" + std::to_string(k % w) + ", " + std::to_string(k / w) + ") differs";
    }
    fake::PixelCanvas canvas;
};

template <typename Surface>
class TwinGames {
  public:
    // Fields of W x H at the given device pixel ratio; a game starts at once.
    TwinGames(int width, int height, double ratio) {
        drawn_ = std::make_unique<Side>(width, height, ratio, resources_, texts());
        reference_ = std::make_unique<Side>(width, height, ratio, resources_, texts());
        forBoth([](Side& s) { s.newGame(); });
    }

    // One tick: the game draws what changed, the reference the whole field.
    TickReport tick() {
        const std::uint64_t before = drawn_->canvas.changes();
        const TickReport report = drawn_->game.advance();
        drawn_->painter.paintTick(drawn_->game, report);
        lastTickChanges_ = drawn_->canvas.changes() - before;
        const TickReport same = reference_->game.advance();
        reference_->wholeField.drawTick(reference_->game.data(), same);
        log_ << "tick; ";
        if (report.collided) {
            forBoth([](Side& s) { s.newGame(); });
            log_ << "new game; ";
        }
        return report;
    }
    void steer(Direction key) {
        forBoth([key](Side& s) { s.game.steer(key); });
        log_ << "steer " << static_cast<int>(key) << "; ";
    }
    // A cheat switched on or off between two ticks, with nothing drawn.
    void setCheat(std::uint8_t TSettings::*cheat, bool on) {
        forBoth([&](Side& s) { s.settings.*cheat = on ? 1 : 0; });
        log_ << "cheat " << on << "; ";
    }
    void setLanguage(Language language) {
        forBoth([language](Side& s) { s.settings.language = language; });
        log_ << "language " << static_cast<int>(language) << "; ";
    }
    // Space, Space: the pause screen over the field or on a cleared one, and back.
    void pauseAndResume(bool clear) {
        forBoth([clear](Side& s) {
            s.settings.pauseNoClear = clear ? 0 : 1;
            s.pauseScreen.paint();
            s.game.pause();
            s.game.resume();
        });
        log_ << "pause " << clear << "; ";
    }
    // The window took another size, as a window-mode switch does: the field is drawn anew.
    void resize(int width, int height) {
        forBoth([=](Side& s) {
            s.canvas.resize(width, height);
            s.game.setField(width, height);
            s.painter.drawField(s.game.data());
        });
        log_ << "resize " << width << "x" << height << "; ";
    }
    void newGame() {
        forBoth([](Side& s) { s.newGame(); });
        log_ << "new game; ";
    }
    // A long snake with walls and body passable, as a loaded game brings it (see laySerpentine).
    void layLongSnake(int length) {
        forBoth([length](Side& s) {
            s.settings.passWalls = 1;
            s.settings.passSelf = 1;
            laySerpentine(dataForLaying(s.game), s.canvas.width(), s.canvas.height(), length);
            s.painter.drawField(s.game.data());
        });
        log_ << "long snake " << length << "; ";
    }

    // The snake given head first, as a loaded game brings it; the field is drawn anew.
    void laySnake(const std::vector<TCell>& snake) {
        forBoth([&snake](Side& s) {
            GameData& g = dataForLaying(s.game);
            g.snakeLength = static_cast<int>(snake.size());
            g.reserveSnake(g.snakeLength);
            for (std::size_t i = 0; i < snake.size(); ++i) g.cells[i + 1] = snake[i];
            s.painter.drawField(s.game.data());
        });
        log_ << "snake of " << snake.size() << "; ";
    }

    // Empty while the pictures are the same bytes, else where they first differ and after what.
    std::string difference() const {
        const std::string where = drawn_->surface.difference(reference_->surface);
        return where.empty() ? where : where + " after: " + log_.str();
    }

    const GameData& data() const { return drawn_->game.data(); }
    const GameData& referenceData() const { return reference_->game.data(); }
    // How many drawing operations the last tick of the game made.
    std::uint64_t lastTickChanges() const { return lastTickChanges_; }
    // How many drawing operations the two canvases have made so far.
    std::uint64_t operations() const {
        return drawn_->canvas.changes() + reference_->canvas.changes();
    }
    int width() const { return drawn_->canvas.width(); }
    int height() const { return drawn_->canvas.height(); }

  private:
    struct Side {
        Side(int width, int height, double ratio, typename Surface::Resources& resources,
             const TextTable& texts)
            : surface(width, height, ratio),
              canvas(surface.canvas),
              game(settings, random, canvas.width(), canvas.height()),
              painter(canvas, resources, texts, settings),
              wholeField(canvas, resources, texts, settings),
              surfaceOf(canvas, window, texts, settings),
              pauseScreen(surfaceOf, settings) {
            settings.language = Language{0};
        }

        // A game started as the program starts one: the field drawn as the snake is laid.
        void newGame() {
            game.start([this](const GameData& laid) { painter.drawNewField(laid); });
            painter.drawFoodAndScore(game.data());
        }

        Surface surface;
        Canvas& canvas;
        fake::ScriptedRandom random;  // with no script: the same numbers on both sides
        fake::FakeWindow window;
        TSettings settings = defaultSettings();
        Game game;
        FieldPainter painter;  // draws the ticks as the program does
        FieldPainter wholeField;
        coilix::Surface surfaceOf;  // the screens' conventions, for the pause screen
        PauseScreen pauseScreen;
    };

    // The program's texts, read once for all the games of a run (a fuzzer plays thousands).
    static const TextTable& texts() {
        static const std::unique_ptr<const TextTable> kTable = [] {
            typename Surface::Resources resources;
            auto texts = std::make_unique<TextTable>();
            texts->load(resources.text("Title"));
            return texts;
        }();
        return *kTable;
    }

    template <typename F>
    void forBoth(F&& f) {
        f(*drawn_);
        f(*reference_);
    }

    typename Surface::Resources resources_;
    std::unique_ptr<Side> drawn_;
    std::unique_ptr<Side> reference_;
    std::uint64_t lastTickChanges_ = 0;
    std::ostringstream log_;
};

}  // namespace coilix::testing
