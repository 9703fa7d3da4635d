// The cost of one game tick, logic and drawing on the real Qt canvas, at snake lengths from 3 to
// 80 000 on fields from 600 x 600 to 3840 x 2160, with a table of each beside the tick at length
// 3; and what presenting a tick's picture costs on top, at device pixel ratio 1 and 2.
//
//   make bench                     all of them
//   make bench BENCH_ARGS=--benchmark_filter=BM_Tick/

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/qt/headless.h"
#include "platform/qt/presenter.h"
#include "tests/support/long_snake.h"
#include "tests/support/whole_program.h"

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

// A program on a W x H Qt surface whose snake of the given length lies along the field's
// serpentine, with walls and body passable so that the game never ends.
struct Bench {
    Bench(int width, int height, int length, qreal ratio = 1)
        : qt(width, height, std::filesystem::temp_directory_path() / "coilix-bench", ratio),
          canvas(qt.canvas),
          resources(qt.resources),
          form(qt.platform) {
        canvas.fillWhite(0, 0, width, height);
        form.create();
        form.settings.passWalls = 1;
        form.settings.passSelf = 1;
        GameData& g = dataForLaying(form.session.game());
        testing::laySerpentine(g, width, height, length);
        // The food a little ahead of the head.
        g.food() = TCell{g.head().x, g.head().y == 0 ? 10 : 0, 0, 0, 0, 0, 1};
        g.gameState = GameState::Running;
        form.session.drawField();
    }

    HeadlessPlatform qt;
    QtCanvas& canvas;
    QtResources& resources;
    WholeProgram form;
};

void tick(benchmark::State& state, int width, int height) {
    Bench bench(width, height, static_cast<int>(state.range(0)));
    bench.form.session.tick();  // the first tick makes what every later one reuses
    const long before = allocations.load();
    for (auto _ : state) {
        bench.form.session.tick();
    }
    state.counters["allocs_per_tick"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    const GameData& g = bench.form.session.game().data();
    state.counters["segments"] = static_cast<double>(g.snakeLength);
    state.counters["cell_table_KiB"] =
        static_cast<double>(g.cells.capacity() * sizeof(TCell)) / 1024;
}

// A tick and its presentation: the changed cells found and handed to the window system, which
// paints them from the picture into the window's backing store (Qt's offscreen platform here).
// Beside BM_Tick at the same ratio this gives what a frame costs after the tick.
void presented(benchmark::State& state, qreal ratio) {
    Bench bench(600, 600, static_cast<int>(state.range(0)), ratio);
    SurfaceWidget& surface = bench.qt.window.surface();
    bench.qt.window.pinClientSize(600, 600);
    bench.qt.window.show();
    bench.form.session.tick();
    surface.present();
    QCoreApplication::processEvents();
    const long before = allocations.load();
    for (auto _ : state) {
        bench.form.session.tick();
        surface.present();
        QCoreApplication::processEvents();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_PresenterOnly(benchmark::State& state) {
    Bench bench(600, 600, static_cast<int>(state.range(0)), 1);
    Presenter presenter(bench.canvas);
    bench.form.session.tick();
    presenter.changes();
    for (auto _ : state) {
        bench.form.session.tick();
        benchmark::DoNotOptimize(presenter.changes().size());
    }
}
BENCHMARK(BM_PresenterOnly)->Arg(3)->Unit(benchmark::kMicrosecond);

void ticked(benchmark::State& state, qreal ratio) {
    Bench bench(600, 600, static_cast<int>(state.range(0)), ratio);
    for (auto _ : state) bench.form.session.tick();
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

BENCHMARK(BM_TickRatio1)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickPresentedRatio1)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickRatio2)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickPresentedRatio2)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The fields and the snake lengths a tick is timed at; the first length is the yardstick.
struct Field {
    int width;
    int height;
    std::vector<int> lengths;
};
const Field kFields[] = {{600, 600, {3, 100, 1000, 20000}},
                         {1920, 1080, {3, 100, 1000, 20000}},
                         {3840, 2160, {3, 80000}}};

std::string fieldName(const Field& field) {
    return "BM_Tick/" + std::to_string(field.width) + "x" + std::to_string(field.height);
}

void registerTicks() {
    for (const Field& field : kFields) {
        auto* timed = benchmark::RegisterBenchmark(
            fieldName(field).c_str(),
            [](benchmark::State& state, int width, int height) { tick(state, width, height); },
            field.width, field.height);
        for (int length : field.lengths) timed->Arg(length);
        timed->Unit(benchmark::kMicrosecond);
    }
}

// Prints as usual, and keeps each tick's time for the table of ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The median where the runs are repeated, else the one run.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
    }
    // Each tick over the tick at length 3 on the same field, and the tick at length 3 on each
    // field over that on the smallest: a tick should cost the same at any length and size.
    void printRatios() const {
        const auto base = times_.find(fieldName(kFields[0]) + "/3");
        std::printf("\n%-28s %12s %10s %10s\n", "tick", "time (us)", "/ length 3", "/ 600x600");
        for (const Field& field : kFields) {
            const auto three = times_.find(fieldName(field) + "/3");
            for (int length : field.lengths) {
                const auto found = times_.find(fieldName(field) + "/" + std::to_string(length));
                if (found == times_.end()) continue;
                std::printf("%-28s %12.2f", found->first.c_str(), found->second);
                if (three != times_.end()) std::printf(" %10.2f", found->second / three->second);
                if (length == 3 && base != times_.end()) {
                    std::printf(" %10.2f", found->second / base->second);
                }
                std::printf("\n");
            }
        }
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace coilix

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    coilix::registerTicks();
    coilix::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
