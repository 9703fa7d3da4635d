// The cost of one game tick, logic and drawing on the real Qt canvas, beside its floor: clearing
// the field and drawing as many sprites with no game logic; and what presenting a tick's picture
// costs on top, at device pixel ratio 1 and 2.
//
//   make bench                     all of them
//   make bench BENCH_ARGS=--benchmark_filter=3598

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "app/form2.h"
#include "platform/qt/headless.h"
#include "platform/qt/presenter.h"

// Every heap allocation of the process is counted, so that a benchmark can report how many one
// iteration makes.
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace coilix {
namespace {

// A program on a W x H Qt surface whose snake of the given length lies in a serpentine over the
// field, head last, with walls and body passable so that the game never ends.
struct Bench {
    Bench(int width, int height, int length, qreal ratio = 1)
        : qt(width, height, std::filesystem::temp_directory_path() / "coilix-bench", ratio),
          canvas(qt.canvas),
          resources(qt.resources),
          form(qt.platform) {
        canvas.fillWhite(0, 0, width, height);
        form.FormCreate();
        form.settings().passWalls = 1;
        form.settings().passSelf = 1;
        const int columns = width / 10;
        std::vector<std::pair<int, int>> path;  // tail first
        for (int k = 0; k < length; ++k) {
            const int row = k / columns;
            const int step = k % columns;
            path.emplace_back(10 * (row % 2 == 0 ? step : columns - 1 - step), 10 * row);
        }
        GameData& g = form.game().data;
        g.snakeLength = length;
        g.reserveSnake(length);
        for (int k = 0; k < length; ++k) {
            TCell& c = g.cells[static_cast<std::size_t>(length - k)];
            c = TCell{path[k].first, path[k].second, 1, 0, 0, 0, 0};
            if (k + 1 < length) {
                c.dx = (path[k + 1].first - path[k].first) / 10;
                c.dy = (path[k + 1].second - path[k].second) / 10;
            } else if (k > 0) {
                c.dx = (path[k].first - path[k - 1].first) / 10;
                c.dy = (path[k].second - path[k - 1].second) / 10;
            }
            if (c.dx != 0 && c.dy != 0) c.dy = 0;
        }
        // The food on a row the head never reaches.
        const int headRow = g.head().y;
        g.food() = TCell{0, headRow == 0 ? 10 : 0, 0, 0, 0, 0, 1};
        g.gameState = kRunning;
    }

    HeadlessPlatform qt;
    QtCanvas& canvas;
    QtResources& resources;
    TForm2 form;
};

void tick(benchmark::State& state, int width, int height) {
    Bench bench(width, height, static_cast<int>(state.range(0)));
    bench.form.tmeTimer();  // the first tick makes what every later one reuses
    const long before = allocations.load();
    for (auto _ : state) {
        bench.form.tmeTimer();
    }
    state.counters["allocs_per_tick"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    const GameData& g = bench.form.game().data;
    state.counters["segments"] = static_cast<double>(g.snakeLength);
    state.counters["cell_table_KiB"] =
        static_cast<double>(g.cells.capacity() * sizeof(TCell)) / 1024;
}

void floor(benchmark::State& state, int width, int height) {
    Bench bench(width, height, 3);
    const int count = static_cast<int>(state.range(0)) + 1;  // the segments and the food
    const Bitmap* sprites[] = {
        &bench.resources.bitmap("snake_hor"), &bench.resources.bitmap("snake_ver"),
        &bench.resources.bitmap("snake_dl"), &bench.resources.bitmap("food_r")};
    const int columns = width / 10;
    for (auto _ : state) {
        bench.canvas.fillWhite(0, 0, width, height);
        for (int k = 0; k < count; ++k) {
            bench.canvas.draw(10 * (k % columns), 10 * ((k / columns) % (height / 10)),
                              *sprites[k & 3]);
        }
    }
}

// A tick and its presentation: the changed cells found and handed to the window system, which
// paints them from the picture into the window's backing store (Qt's offscreen platform here).
// Beside BM_Tick at the same ratio this gives what a frame costs after the tick.
void presented(benchmark::State& state, qreal ratio) {
    Bench bench(600, 600, static_cast<int>(state.range(0)), ratio);
    SurfaceWidget& surface = bench.qt.window.surface();
    bench.qt.window.pinClientSize(600, 600);
    bench.qt.window.show();
    bench.form.tmeTimer();
    surface.present();
    QCoreApplication::processEvents();
    const long before = allocations.load();
    for (auto _ : state) {
        bench.form.tmeTimer();
        surface.present();
        QCoreApplication::processEvents();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_PresenterOnly(benchmark::State& state) {
    Bench bench(600, 600, static_cast<int>(state.range(0)), 1);
    Presenter presenter(bench.canvas);
    bench.form.tmeTimer();
    presenter.changes();
    for (auto _ : state) {
        bench.form.tmeTimer();
        benchmark::DoNotOptimize(presenter.changes().size());
    }
}
BENCHMARK(BM_PresenterOnly)->Arg(3)->Unit(benchmark::kMicrosecond);

void ticked(benchmark::State& state, qreal ratio) {
    Bench bench(600, 600, static_cast<int>(state.range(0)), ratio);
    for (auto _ : state) bench.form.tmeTimer();
}

void BM_TickRatio1(benchmark::State& state) {
    ticked(state, 1);
}
void BM_TickPresentedRatio1(benchmark::State& state) {
    presented(state, 1);
}
void BM_TickRatio2(benchmark::State& state) {
    ticked(state, 2);
}
void BM_TickPresentedRatio2(benchmark::State& state) {
    presented(state, 2);
}

void BM_Tick600(benchmark::State& state) {
    tick(state, 600, 600);
}
void BM_Floor600(benchmark::State& state) {
    floor(state, 600, 600);
}
void BM_Tick1920x1080(benchmark::State& state) {
    tick(state, 1920, 1080);
}
void BM_Floor1920x1080(benchmark::State& state) {
    floor(state, 1920, 1080);
}

BENCHMARK(BM_Tick600)->Arg(3)->Arg(100)->Arg(1000)->Arg(3598)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor600)->Arg(3)->Arg(100)->Arg(1000)->Arg(3598)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickRatio1)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickPresentedRatio1)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickRatio2)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickPresentedRatio2)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tick1920x1080)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor1920x1080)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace coilix

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
