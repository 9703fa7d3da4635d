// The field a tick draws, only the cells it changed, against the whole field drawn anew after
// every tick, on canvases with pixels. Each byte of the input is one step of a game: a tick, a
// turn, a cheat switched, a pause, a language, a new game, another window size or a long snake.
// After every step the two pictures must be the same, and so must the two games.

#include <cstddef>
#include <cstdint>

#include "tests/support/twin_games.h"

namespace coilix::fuzz {
namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

std::uint8_t TSettings::*const kCheats[] = {&TSettings::passWalls,  &TSettings::passSelf,
                                            &TSettings::noGrowth,   &TSettings::morePoints,
                                            &TSettings::autopilot1, &TSettings::autopilot2};
const int kKeys[] = {key::Left, key::Right, key::Up, key::Down};
// The window, and fields of other sizes: some of no whole number of cells, and one too narrow
// for the texts at the top to stand apart. Small, so that an input runs quickly.
const int kSizes[][2] = {{600, 600}, {415, 297}, {605, 603}, {800, 600},
                         {150, 300}, {640, 360}, {333, 250}, {400, 400}};
constexpr std::size_t kMostSteps = 2000;

}  // namespace
}  // namespace coilix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix;
    using namespace coilix::fuzz;
    if (size == 0) return 0;
    const auto& first = kSizes[data[0] % std::size(kSizes)];
    testing::TwinGames<testing::PixelSurface> twins(first[0], first[1], 1);
    for (std::size_t k = 1; k < size && k <= kMostSteps; ++k) {
        const std::uint8_t step = data[k];
        const int high = step >> 4;
        switch (step & 15) {
            case 9:
                twins.steer(kKeys[high & 3]);
                break;
            case 10:
                twins.setCheat(kCheats[(high & 7) % std::size(kCheats)], (high & 8) != 0);
                break;
            case 11:
                twins.pauseAndResume((high & 1) != 0);
                break;
            case 12:
                twins.setLanguage(high & 1);
                break;
            case 13:
                twins.newGame();
                break;
            case 14: {
                const auto& next = kSizes[high % std::size(kSizes)];
                twins.resize(next[0], next[1]);
                break;
            }
            case 15:
                // The serpentine closes on fields of whole cells and an even number of rows.
                if (twins.width() % 10 == 0 && twins.height() % 20 == 0) {
                    twins.layLongSnake(150 * (high + 1));
                }
                break;
            default:
                twins.tick();
                break;
        }
        require(twins.difference().empty());
        require(twins.data().snakeLength == twins.referenceData().snakeLength);
        require(twins.data().head() == twins.referenceData().head());
    }
    return 0;
}
