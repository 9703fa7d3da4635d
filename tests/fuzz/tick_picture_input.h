#pragma once

// The input of fuzz_tick_picture, as the harness reads it and the seeds' writer (make_seeds.cpp)
// writes it. The first byte picks the field; every other byte is one step of the game, its low
// four bits the kind of step and its high four how. An input whose last four bytes are the hash
// of all before it is sealed: it may play the window, the full screens and the long snakes, and
// those four bytes are no steps. A mutation nearly always breaks the seal.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace coilix::fuzz::tick_picture {

// The low four bits of a step; 0 to 8 are all ticks.
enum Step : std::uint8_t {
    kTick = 0,
    kSteer = 9,      // key: left, right, up, down
    kCheat = 10,     // cheat: bits 0-2 which (in the order of kCheats), bit 3 on
    kPause = 11,     // bit 0: the field cleared under the pause screen
    kLanguage = 12,  // bit 0: the language
    kNewGame = 13,
    kResize = 14,     // the field's size
    kLongSnake = 15,  // the long snake's length
};

constexpr std::uint8_t step(Step kind, int how = 0) {
    return static_cast<std::uint8_t>(kind | (how & 15) << 4);
}

// 32-bit FNV-1a: every byte and its place count.
inline std::uint32_t hash(const std::uint8_t* data, std::size_t size) {
    std::uint32_t h = 2166136261u;
    for (std::size_t k = 0; k < size; ++k) h = (h ^ data[k]) * 16777619u;
    return h;
}

inline bool sealed(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return false;
    const std::size_t end = size - 4;
    const std::uint32_t stored = data[end] | data[end + 1] << 8 | data[end + 2] << 16 |
                                 static_cast<std::uint32_t>(data[end + 3]) << 24;
    return hash(data, end) == stored;
}

inline void seal(std::vector<std::uint8_t>& input) {
    const std::uint32_t h = hash(input.data(), input.size());
    for (int shift = 0; shift < 32; shift += 8)
        input.push_back(static_cast<std::uint8_t>(h >> shift));
}

}  // namespace coilix::fuzz::tick_picture
