#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/cells.h"
#include "settings/settings_record.h"

namespace coilix {

// Game.bin: the cell table of a game, the food first and then the snake head first, as records of
// seven little-endian 32-bit integers. Its length gives the snake's length.
inline constexpr std::size_t kCellRecordSize = 28;
// More segments than the largest screen has cells: a file longer than this is not a saved game.
inline constexpr std::size_t kMaxSavedSegments = 1'000'000;

// Records 0 .. snakeLength of the table.
std::vector<std::uint8_t> encodeSavedGame(const GameData& data);

// The food and the snake of a saved game. Throws std::runtime_error naming Game.bin when the
// bytes hold no game that can be continued: no snake, too many segments, or values that no game
// writes (a direction other than -1, 0 or 1, a position or score far outside any field), which
// would make the moves overflow. Bytes after the last whole record are ignored.
std::vector<TCell> decodeSavedGame(std::span<const std::uint8_t> bytes);

// The game's clock and distance live in the settings record, where Settings.bin keeps them.
void writeClock(const GameData& game, TSettings& settings);
void readClock(const TSettings& settings, GameData& game);

// The settings a saved game keeps and brings back: the cheats but the autopilots, the player's
// settings, and the game's clock and distance.
void copySavedFields(const TSettings& from, TSettings& to);

}  // namespace coilix
