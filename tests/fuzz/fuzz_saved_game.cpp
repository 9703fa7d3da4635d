// Game.bin: the saved game continued with P as the player continues it. A game the program can
// continue is saved again byte for byte as it was read, then played on; any other is refused with
// a message and leaves the menus.
//
// The bytes after the last whole record, which the program ignores, choose the cheats the game is
// played with: the bits of the first such byte switch the flags of kCheats on.

#include <algorithm>
#include <cstdlib>

#include "fuzz_support.h"
#include "game/saved_game.h"
#include "settings/settings_file.h"

namespace coilix::fuzz {
namespace {

std::uint8_t TSettings::*const kCheats[] = {&TSettings::passWalls,    &TSettings::passSelf,
                                            &TSettings::noGrowth,     &TSettings::morePoints,
                                            &TSettings::autopilot1,   &TSettings::autopilot2,
                                            &TSettings::pauseNoClear, &TSettings::superWins};

}  // namespace
}  // namespace coilix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix;
    using namespace coilix::fuzz;
    const auto input = bytesOf(data, size);
    fake::FakePlatform fake;
    const std::filesystem::path& folder = fake.folder.path();
    put(folder, kSavedGameFile, input);
    // The settings of a game saved at speed 90: a tick of 101 ms.
    SettingsState settings{defaultSettings(), defaultSettings()};
    settings.savedSettings.speedDelay = 100;
    put(folder, kSettingsFile, [&] {
        std::vector<std::uint8_t> bytes = encodeSettings(settings.settings);
        const std::vector<std::uint8_t> saved = encodeSettings(settings.savedSettings);
        bytes.insert(bytes.end(), saved.begin(), saved.end());
        return bytes;
    }());

    std::vector<TCell> expected;
    bool usable = true;
    try {
        expected = decodeSavedGame(input);
    } catch (const std::runtime_error&) {
        usable = false;
    }

    WholeProgram form(fake.platform);
    startUp(form, fake.window);
    fake.canvas.clear();
    press(form, 'P');
    const GameData& game = form.session.game().data();
    if (!usable) {
        require(game.gameState == GameState::NoGame && fake.window.errors.size() == 1);
        close(form);
        return 0;
    }
    require(fake.window.errors.empty());
    require(game.snakeLength == static_cast<std::int32_t>(expected.size()) - 1);
    const int lastX = fake.canvas.width() - kCellSize, lastY = fake.canvas.height() - kCellSize;
    const auto onField = [&](const TCell& c) {
        return c.x >= 0 && c.y >= 0 && c.x <= lastX && c.y <= lastY;
    };
    const std::size_t whole = expected.size() * kCellRecordSize;
    if (std::all_of(expected.begin(), expected.end(), onField)) {
        require(game.gameState == GameState::Running);
        require(game.cells.slice(0, expected.size()) == expected);
        // Saved again at once, the file holds the same whole records.
        form.session.save();
        const auto saved = fake.files.read(kSavedGameFile, Files::kReadLimit);
        require(saved && saved->size() == whole && std::equal(saved->begin(), saved->end(), data));
    } else {
        // Saved on a larger field: it comes back paused, everything moved onto this one, the
        // snake in one piece (no segment further from the one ahead of it than it was).
        require(game.gameState == GameState::Paused);
        const std::vector<TCell> now = game.cells.slice(0, expected.size());
        require(std::all_of(now.begin(), now.end(), onField));
        for (std::size_t i = 2; i < now.size(); ++i) {
            require(std::abs(now[i].x - now[i - 1].x) + std::abs(now[i].y - now[i - 1].y) <=
                    std::abs(expected[i].x - expected[i - 1].x) +
                        std::abs(expected[i].y - expected[i - 1].y));
        }
        press(form, key::Space);
        require(game.gameState == GameState::Running);
    }

    const std::uint8_t cheats = size % kCellRecordSize != 0 ? data[whole] : 0;
    for (std::size_t bit = 0; bit < std::size(kCheats); ++bit) {
        form.settings.*kCheats[bit] = (cheats >> bit) & 1;
    }
    fake.canvas.clear();
    // Steered now and then, paused and continued once.
    for (int step = 0; step < 24 && game.gameState == GameState::Running; ++step) {
        if (step % 5 == 1) press(form, step % 10 == 1 ? key::Up : key::Left);
        if (step % 5 == 3) press(form, step % 10 == 3 ? key::Down : key::Right);
        if (step == 12) {
            press(form, key::Space);
            press(form, key::Space);
        }
        tick(form);
        fake.canvas.clear();
    }
    playToTheEnd(form, fake, 0);
    close(form);
    return 0;
}
