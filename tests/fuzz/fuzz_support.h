#pragma once

// What the fuzz harnesses share: the input as a data file, the program on the fake platform, and
// the check of a property that must hold for every input.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "online/update_check.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "screens/geometry.h"
#include "tests/support/whole_program.h"

namespace coilix::fuzz {

inline std::span<const std::uint8_t> bytesOf(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

// A property every input must keep: breaking it stops the run, and libFuzzer keeps the input.
inline void require(bool holds) {
    if (!holds) __builtin_trap();
}

// Puts a data file in place as another program would leave it: plainly written, without the
// program's own atomic replacement, which would sync the disk for every input.
inline void put(const std::filesystem::path& folder, const std::string& name,
                std::span<const std::uint8_t> bytes) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    require(static_cast<bool>(out));
}

inline void put(const std::filesystem::path& folder, const std::string& name,
                std::string_view text) {
    put(folder, name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// One data folder for the whole run, for the loaders that read a file through Files: each input
// is written over the last one.
struct ProcessFolder {
    fake::TempFolder folder;
    Files files{folder.path()};

    static ProcessFolder& get() {
        static ProcessFolder instance;
        return instance;
    }
};

// The update check as its thread runs it, here on the calling thread, against a site whose files
// are answered from a table: by default a newer version with one line of notes, an agreement and
// a size of 1000 bytes. The downloads go to the run's data folder.
struct SiteCheck {
    static inline const std::string kSite = "https://site.example/coilix/";

    SiteCheck() {
        answer("Lastversion.txt", "1.2.3.2\r\n");
        answer("Whatsnew_EN.txt", "Faster snake\r\n");
        answer("License_EN.txt", "Agreement\r\n");
        answer("Appsize.txt", "1000\r\n");
    }
    void answer(const std::string& file, std::span<const std::uint8_t> body) {
        network.answers[kSite + file] = {true, std::string(body.begin(), body.end())};
    }
    void answer(const std::string& file, std::string_view body) {
        network.answers[kSite + file] = {true, std::string(body)};
    }
    void run() {
        UpdateCheck check(downloader, network, files, OnlineAddresses{kSite, "", "", ""}, "1.2.3.1",
                          "coilix");
        check.run([] { return UpdateCheckInput{}; },
                  UpdateCheckEvents{[this](std::vector<std::string> lines) { notes = lines; },
                                    [this](std::int64_t bytes) { size = bytes; },
                                    [](const SystemTime&, const std::string&) {},
                                    [](const std::string&) {}});
    }

    fake::FakeNetwork network;
    const Files& files = ProcessFolder::get().files;
    std::atomic<std::int64_t> received{0};
    Downloader downloader{network, files, "coilix", received, [](int) {}};
    std::optional<std::vector<std::string>> notes;
    std::optional<std::int64_t> size;
};

// The bytes of a text up to its first line end (LF, or CR LF), as the site's files are read.
inline std::string_view rawFirstLine(std::span<const std::uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    text = text.substr(0, text.find('\n'));
    if (text.size() < bytes.size() && text.ends_with('\r')) text.remove_suffix(1);
    return text;
}

// The first-run agreement accepted when it shows, as a player ticks the box and continues.
inline void acceptAgreement(WholeProgram& form, fake::FakeWindow& window) {
    if (window.surfaceShown) return;
    form.offer.accept().setChecked(true);
    form.offer.acceptanceTicked();
    form.offer.proceed();
}

// Start-up as the window runs it, then the first-run agreement accepted.
inline void startUp(WholeProgram& form, fake::FakeWindow& window) {
    form.create();
    fake::fire(form.startUp.picturesTimer());
    fake::fire(form.startUp.picturesTimer());
    acceptAgreement(form, window);
}

inline void press(WholeProgram& form, int key, ShiftState shift = {}) {
    form.keyDown(key, shift);
}

// The pointer moved to the middle of a region and pressed there.
inline void click(WholeProgram& form, const Rect& box) {
    const int x = (box.left + box.right) / 2;
    const int y = (box.top + box.bottom) / 2;
    form.pointerMoved(x, y);
    form.press(x, y);
}

// One tick of the game and of its clock; false when the game no longer runs.
inline bool tick(WholeProgram& form) {
    const bool ticked = fake::fire(form.session.tickTimer());
    fake::fire(form.session.secondsTimer());
    return ticked && form.session.game().data().gameState == GameState::Running;
}

// The game on the field runs until it ends or `ticks` have passed; a result good enough for the
// table is then confirmed in the name box and recorded.
inline void playToTheEnd(WholeProgram& form, fake::FakePlatform& fake, int ticks) {
    for (int i = 0; i < ticks && tick(form); ++i) fake.canvas.clear();
    if (fake.window.nameEdit.shown) {
        press(form, key::Enter);
        form.nameBoxKeyDown(key::Enter);
        fake::fire(form.endOfGame.recordTimer());
    }
    fake.canvas.clear();
}

// The window closed as the window manager closes it, writing what the program keeps.
inline void close(WholeProgram& form) {
    static_cast<void>(form.close());
}

}  // namespace coilix::fuzz
