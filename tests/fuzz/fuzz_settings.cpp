// Settings.bin: the two records as the loader reads them, then the program started on the file,
// with its settings screen, the cheat menu, and a saved game that brings back the second record.

#include "fuzz_support.h"
#include "game/saved_game.h"
#include "screens/cheat_menu.h"
#include "screens/settings_screen.h"
#include "settings/settings_file.h"

namespace coilix::fuzz {
namespace {

// A saved game of a three-segment snake heading right, the food ahead of it.
std::vector<std::uint8_t> savedGame() {
    GameData data;
    data.cells = {TCell{200, 100, 0, 0, 0, 7, 1}, TCell{100, 100, 1, 0, 0, 0, 0},
                  TCell{90, 100, 1, 0, 0, 0, 0}, TCell{80, 100, 1, 0, 0, 0, 0}};
    data.snakeLength = 3;
    return encodeSavedGame(data);
}

// The settings screen's speed buttons pressed, and the pointer over its switches.
void useSettingsScreen(WholeProgram& form, fake::FakeCanvas& canvas) {
    const layout::SettingsLayout l = layout::settingsLayout(canvas.width(), canvas.height());
    for (const Rect& button : l.speedButtons) click(form, button);
    for (const layout::SwitchRow& row : l.switches) {
        form.pointerMoved(row.box.left + 1, row.box.top + 1);
    }
    canvas.clear();
}

}  // namespace
}  // namespace coilix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix;
    using namespace coilix::fuzz;
    fake::FakePlatform fake;
    const std::filesystem::path& folder = fake.folder.path();
    put(folder, kSettingsFile, bytesOf(data, size));
    put(folder, kSavedGameFile, savedGame());

    // What is read is written back unchanged, and reads back the same.
    const SettingsState state = loadSettings(fake.files);
    for (const TSettings* record : {&state.settings, &state.savedSettings}) {
        const std::vector<std::uint8_t> bytes = encodeSettings(*record);
        require(bytes.size() == kSettingsRecordSize);
        require(decodeSettings(bytes) == *record);
    }

    WholeProgram form(fake.platform);
    startUp(form, fake.window);
    require(form.settingsState.settings == state.settings);
    fake.canvas.clear();
    press(form, 'Y');
    useSettingsScreen(form, fake.canvas);
    press(form, 'Y', ShiftState{true, true, true});  // the cheat menu, over the settings
    const layout::CheatLayout cheats =
        layout::cheatLayout(fake.canvas.width(), fake.canvas.height());
    for (const Rect& box : cheats.boxes) form.pointerMoved(box.left + 1, box.top + 1);
    fake.canvas.clear();
    press(form, key::Enter);  // closes the menus

    // The saved game brings back the second record: speed, language, window mode and cheats.
    press(form, 'P');
    playToTheEnd(form, fake, 12);
    if (form.session.game().data().gameState == GameState::Running) {
        press(form, key::Space);
        press(form, 'Y');
        useSettingsScreen(form, fake.canvas);
    }
    close(form);
    return 0;
}
