// The field a tick draws, only the cells it changed, against the whole field drawn anew after
// every tick, on canvases with pixels. Each byte of the input after the first is one step of a
// game (see tick_picture_input.h): a tick, a turn, a cheat switched, a pause, a language, a new
// game, another window size or a long snake. After every step the two pictures must be the same,
// and so must the two games.
//
// So that the fuzzer tries hundreds of inputs a second, an input plays small fields and short
// snakes, and ends once its steps have cost kSmallBudget (see stepCost). Only a sealed input plays
// the window, the full screens and the long snakes too, whose steps cost up to thousands of times
// more: the committed seeds that play them are sealed, and a mutation nearly always breaks the
// seal, so that what the fuzzer tries stays small. kLargeBudget, which the sealed seeds stay well
// within, ends any sealed input within a second or two.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/tick_picture_input.h"
#include "tests/support/twin_games.h"

namespace coilix::fuzz {
namespace {

using namespace tick_picture;

void require(bool holds) {
    if (!holds) __builtin_trap();
}

std::uint8_t TSettings::*const kCheats[] = {&TSettings::passWalls,  &TSettings::passSelf,
                                            &TSettings::noGrowth,   &TSettings::morePoints,
                                            &TSettings::autopilot1, &TSettings::autopilot2};
const Direction kKeys[] = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
// The first eight are small fields: some of no whole number of cells, one too narrow for the
// texts at the top to stand apart, tall ones whose countdown stands one pixel lower. The other
// eight, the window and full screens, only a sealed input plays.
const int kSizes[][2] = {{100, 80},  {155, 125},  {60, 80},     {105, 85},   {70, 620},  {65, 605},
                         {120, 100}, {125, 55},   {600, 600},   {605, 603},  {800, 600}, {415, 297},
                         {640, 360}, {1365, 767}, {1920, 1080}, {3840, 2160}};
constexpr int kSmallSizes = 8;
// The long snakes: on a small field the short ones already wind round it more than once.
const int kShortSnakes[] = {20,  40,  60,  80,  100, 120, 150, 180,
                            200, 230, 260, 300, 330, 360, 400, 450};
const int kLongSnakes[] = {150,  300,  600,   900,   1200,  1500,  1800,  2400,
                           3000, 5000, 10000, 20000, 30000, 40000, 60000, 80000};
constexpr std::size_t kMostSteps = 2000;
constexpr std::int64_t kSmallBudget = 30000;
constexpr std::int64_t kLargeBudget = 5000000;

// What a step costs, in cells of the field: the reference whitens the whole field and the two
// pictures are compared whole; each drawing operation of either game (a sprite, a cell whitened,
// a text) costs about seven cells more, and the rest of the step about sixty. A budget of 30 000
// is two or three milliseconds.
std::int64_t stepCost(int width, int height, std::uint64_t operations) {
    return (width / 10 + 1) * (height / 10 + 1) + 7 * static_cast<std::int64_t>(operations) + 60;
}

}  // namespace
}  // namespace coilix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix;
    using namespace coilix::fuzz;
    if (size == 0) return 0;
    const bool large = sealed(data, size);
    const int sizes = large ? static_cast<int>(std::size(kSizes)) : kSmallSizes;
    const std::int64_t budget = large ? kLargeBudget : kSmallBudget;
    const std::size_t steps = large ? size - 4 : size;
    const auto& first = kSizes[data[0] % sizes];
    testing::TwinGames<testing::PixelSurface> twins(first[0], first[1], 1);
    std::int64_t cost = 0;
    for (std::size_t k = 1; k < steps && k <= kMostSteps && cost < budget; ++k) {
        const std::uint64_t operations = twins.operations();
        const std::uint8_t step = data[k];
        const int how = step >> 4;
        switch (step & 15) {
            case kSteer:
                twins.steer(kKeys[how & 3]);
                break;
            case kCheat:
                twins.setCheat(kCheats[(how & 7) % std::size(kCheats)], (how & 8) != 0);
                break;
            case kPause:
                twins.pauseAndResume((how & 1) != 0);
                break;
            case kLanguage:
                twins.setLanguage(Language{how & 1});
                break;
            case kNewGame:
                twins.newGame();
                break;
            case kResize: {
                const auto& next = kSizes[how % sizes];
                twins.resize(next[0], next[1]);
                break;
            }
            case kLongSnake:
                // The serpentine closes on fields of whole cells and an even number of rows.
                if (twins.width() % 10 == 0 && twins.height() % 20 == 0) {
                    twins.layLongSnake(large ? kLongSnakes[how] : kShortSnakes[how]);
                }
                break;
            default:
                twins.tick();
                break;
        }
        require(twins.difference().empty());
        require(twins.data().snakeLength == twins.referenceData().snakeLength);
        require(twins.data().head() == twins.referenceData().head());
        cost += stepCost(twins.width(), twins.height(), twins.operations() - operations);
    }
    return 0;
}
