/*
 * Turns a game into bytes and back, and keeps Game.bin and the settings copy that belongs to it in
 * step. The settings file holds two records, the current settings and that copy, which carries a
 * hash of the game's bytes as its tag. Saving writes a pending settings file, then the game, then
 * puts the pending file in place; settling afterwards uses the tag to finish or drop a save that
 * stopped halfway.
 */
#include "game/saved_game.h"

#include <stdexcept>
#include <string>

#include "core/byte_io.h"
#include "game/game.h"

namespace coilix {

namespace {

// Far beyond any field, yet far from where moving by a cell or adding a food could overflow.
constexpr std::int32_t kPositionLimit = 1'000'000;
// Leaves room above the super win's 9999999 and still over a billion below the 32-bit maximum.
constexpr std::int32_t kScoreLimit = 1'000'000'000;

bool within(std::int32_t value, std::int32_t low, std::int32_t high) {
    return low <= value && value <= high;
}

[[noreturn]] void unusable(const std::string& why) {
    throw std::runtime_error(std::string(kSavedGameFile) +
                             ": the saved game cannot be continued (" + why + ").");
}

}  // namespace

// Writes the food and the segments but not the record past the tail: a snake of 3 gives 4 records.
// The field order must match decodeSavedGame.
std::vector<std::uint8_t> encodeSavedGame(const GameData& data) {
    ByteWriter out;
    for (std::int32_t i = 0; i <= data.snakeLength; ++i) {
        const TCell& c = data.cells[static_cast<std::size_t>(i)];
        for (std::int32_t field : {c.x, c.y, c.dx, c.dy, c.fed, c.mealX, c.mealY}) out.i32(field);
    }
    return out.take();
}

std::vector<TCell> decodeSavedGame(std::span<const std::uint8_t> bytes) {
    // Asks for one record more than the food and the longest snake need, so that a file with too
    // many can be told from a full one.
    const auto records = wholeRecords(bytes, kCellRecordSize, kMaxSavedSegments + 2);
    if (records.size() < 2) unusable("it holds no snake");
    if (records.size() > kMaxSavedSegments + 1) unusable("it holds too many segments");
    std::vector<TCell> cells;
    cells.reserve(records.size());
    for (const auto& record : records) {
        ByteReader in(record);
        TCell c;
        c.x = in.i32(), c.y = in.i32(), c.dx = in.i32(), c.dy = in.i32();
        c.fed = in.i32(), c.mealX = in.i32(), c.mealY = in.i32();
        cells.push_back(c);
    }
    const TCell& food = cells[0];
    // In the food's record mealX is the score and mealY the food's value, so neither may be
    // negative, unlike a segment's.
    if (!within(food.x, -kPositionLimit, kPositionLimit) ||
        !within(food.y, -kPositionLimit, kPositionLimit) || !within(food.mealX, 0, kScoreLimit) ||
        !within(food.mealY, 0, kPositionLimit)) {
        unusable("its food or score is out of range");
    }
    // Positions off the field pass here, as its size is not known; Game::resumeSaved moves them
    // onto it.
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const TCell& c = cells[i];
        const bool inRange = within(c.x, -kPositionLimit, kPositionLimit) &&
                             within(c.y, -kPositionLimit, kPositionLimit) &&
                             within(c.mealX, -kPositionLimit, kPositionLimit) &&
                             within(c.mealY, -kPositionLimit, kPositionLimit);
        if (!inRange || !within(c.dx, -1, 1) || !within(c.dy, -1, 1)) {
            unusable("segment " + std::to_string(i) + " is out of range");
        }
    }
    return cells;
}

void writeClock(const GameData& game, TSettings& settings) {
    settings.gameSeconds = game.seconds;
    settings.gameDistance = game.distance;
}

void readClock(const TSettings& settings, Game& game) {
    game.setClock(settings.gameSeconds, settings.gameDistance);
}

// Leaves the autopilot switches and the tag bytes of `to` as they are.
void copySavedFields(const TSettings& from, TSettings& to) {
    to.morePoints = from.morePoints;
    to.passWalls = from.passWalls;
    to.passSelf = from.passSelf;
    to.noGrowth = from.noGrowth;
    to.pauseNoClear = from.pauseNoClear;
    to.pauseSpeedChange = from.pauseSpeedChange;
    to.fullScreen = from.fullScreen;
    to.superWins = from.superWins;
    to.soundOn = from.soundOn;
    to.speedDelay = from.speedDelay;
    to.cursorsOn = from.cursorsOn;
    to.language = from.language;
    to.gameSeconds = from.gameSeconds;
    to.gameDistance = from.gameDistance;
}

std::uint32_t savedGameTag(std::span<const std::uint8_t> gameBytes) {
    // FNV-1a.
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t byte : gameBytes) hash = (hash ^ byte) * 16777619u;
    // 0 is kept to mean "no tag", so a hash of 0 becomes 1.
    return hash == 0 ? 1 : hash;
}

// Lowest byte first: 0x11223344 lies as 0x44 in unused11 and 0x33, 0x22, 0x11 in unused17. setTag
// is the inverse.
std::uint32_t tagOf(const TSettings& copy) {
    return std::uint32_t{copy.unused11} | std::uint32_t{copy.unused17[0]} << 8 |
           std::uint32_t{copy.unused17[1]} << 16 | std::uint32_t{copy.unused17[2]} << 24;
}

void setTag(TSettings& copy, std::uint32_t tag) {
    copy.unused11 = static_cast<std::uint8_t>(tag);
    for (std::size_t i = 0; i < copy.unused17.size(); ++i) {
        copy.unused17[i] = static_cast<std::uint8_t>(tag >> (8 * (i + 1)));
    }
}

bool copyBelongs(const TSettings& copy, std::span<const std::uint8_t> gameBytes) {
    const std::uint32_t tag = tagOf(copy);
    // An untagged copy cannot be matched to a game, so a known language is all that is asked of
    // it.
    if (tag == 0) return copy.language == Language::English || copy.language == Language::Russian;
    return tag == savedGameTag(gameBytes);
}

void writeSavedGame(const Files& files, std::span<const std::uint8_t> gameBytes,
                    const TSettings& copy, SettingsState& state) {
    // Checked before anything is written, so that a file that could not be read is not
    // overwritten.
    for (const char* name : {kSavedGameFile, kSettingsFile}) {
        if (files.unreadable(name)) throw UnreadFile(name);
    }
    TSettings tagged = copy;
    setTag(tagged, savedGameTag(gameBytes));
    // Written before the game: if the save stops before Game.bin changes, the tag does not fit the
    // old game and settleSavedGame drops this file; if it stops after, the tag fits and the save
    // is completed.
    files.write(kPendingSettingsFile, encodeSettingsFile({state.settings, tagged}));
    try {
        files.write(kSavedGameFile, {gameBytes.begin(), gameBytes.end()});
    } catch (...) {
        // The old game stays with its own copy; a pending file left here goes at the next start,
        // since its tag is not the old game's.
        try {
            files.remove(kPendingSettingsFile);
        } catch (const std::exception&) {
        }
        throw;
    }
    // Game.bin is already the new one, so the state in memory follows even if the replacement
    // below throws.
    state.savedSettings = tagged;
    files.replaceWith(kSettingsFile, kPendingSettingsFile);
}

// Has to run before the settings file is read, since it may replace it.
void settleSavedGame(const Files& files) {
    files.removeTemporariesOf(kPendingSettingsFile);
    const auto pending = files.read(kPendingSettingsFile, 2 * kSettingsRecordSize);
    if (!pending) return;
    // Any other size means an incomplete file, which is dropped below.
    if (pending->size() == 2 * kSettingsRecordSize) {
        const TSettings copy = decodeSettings(std::span(*pending).subspan(kSettingsRecordSize));
        const auto game = files.read(kSavedGameFile, kSavedGameReadLimit);
        if (game && tagOf(copy) != 0 && tagOf(copy) == savedGameTag(*game)) {
            files.replaceWith(kSettingsFile, kPendingSettingsFile);
            return;
        }
    }
    // Reached when the game is missing or does not fit the tag as well; the settings file then
    // stays as it was.
    files.remove(kPendingSettingsFile);
}

}  // namespace coilix
