#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/cells.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"

namespace coilix {

class Game;

// Game.bin: the cell table of a game, the food first and then the snake head first, as records of
// seven little-endian 32-bit integers. Its length gives the snake's length.
inline constexpr std::size_t kCellRecordSize = 28;
// More segments than the largest screen has cells: a file longer than this is not a saved game.
inline constexpr std::size_t kMaxSavedSegments = 1'000'000;
// As much of Game.bin as is read: one record more than a saved game holds, to tell it is too long.
inline constexpr std::size_t kSavedGameReadLimit = (kMaxSavedSegments + 2) * kCellRecordSize;

// Records 0 .. snakeLength of the table.
std::vector<std::uint8_t> encodeSavedGame(const GameData& data);

// The food and the snake of a saved game. Throws std::runtime_error naming Game.bin when the
// bytes hold no game that can be continued: no snake, too many segments, or values that no game
// writes (a direction other than -1, 0 or 1, a position or score far outside any field), which
// would make the moves overflow. Bytes after the last whole record are ignored.
std::vector<TCell> decodeSavedGame(std::span<const std::uint8_t> bytes);

// The game's clock and distance live in the settings record, where Settings.bin keeps them.
void writeClock(const GameData& game, TSettings& settings);
void readClock(const TSettings& settings, Game& game);

// The settings a saved game keeps and brings back: the cheats but the autopilots, the player's
// settings, and the game's clock and distance.
void copySavedFields(const TSettings& from, TSettings& to);

// The saved game is two files: Game.bin, and its settings copy in Settings.bin. The copy carries a
// tag of the Game.bin it was saved with, a 32-bit hash of its bytes kept in the record's four
// bytes that hold nothing else (offset 11 and 17..19), so that a copy is used only with its own
// game. The hash is never 0: a copy whose tag is 0 was written before there were tags.
std::uint32_t savedGameTag(std::span<const std::uint8_t> gameBytes);
std::uint32_t tagOf(const TSettings& copy);
void setTag(TSettings& copy, std::uint32_t tag);
// Whether `copy` is the settings copy of a Game.bin of `gameBytes`: its tag matches, or it has no
// tag and looks like a copy an earlier version saved (a language, which an all-zero record lacks).
bool copyBelongs(const TSettings& copy, std::span<const std::uint8_t> gameBytes);

// Saves a game as one whole: first Settings.bin's new bytes, the live settings and `copy` tagged
// with `gameBytes`, go whole to a pending file beside it; then Game.bin is replaced; then the
// pending file is renamed over Settings.bin. A kill between the steps leaves the old pair, or the
// new Game.bin with its copy in the pending file, which settleSavedGame puts in place. When a step
// fails it throws, and `state.savedSettings` holds the copy of the Game.bin on disk: the new one
// once Game.bin is replaced, else the old. Throws UnreadFile, writing nothing, when Game.bin or
// Settings.bin could not be read in this run.
void writeSavedGame(const Files& files, std::span<const std::uint8_t> gameBytes,
                    const TSettings& copy, SettingsState& state);

// At start-up, before Settings.bin is read: a pending Settings.bin whose copy belongs to the
// Game.bin beside it takes Settings.bin's place; any other goes, with the temporary files of its
// interrupted writes. Throws when a file cannot be read or renamed.
void settleSavedGame(const Files& files);

}  // namespace coilix
