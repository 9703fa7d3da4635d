// Highscores.bin: the table as the end of a game reads it, recorded into and read back, then the
// program's highscores screen painted from the file and a game played to its end and recorded.

#include <algorithm>

#include "core/byte_io.h"
#include "fuzz_support.h"
#include "records/highscores.h"

namespace coilix::fuzz {
namespace {

std::vector<std::uint8_t> encoded(const Highscores& table) {
    return encodeAll(table.highscoreTable, encodeHighscore);
}

}  // namespace
}  // namespace coilix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix;
    using namespace coilix::fuzz;
    fake::FakePlatform fake;
    put(fake.folder.path(), kHighscoresFile, bytesOf(data, size));

    // Every whole record is read, at most ten, and each encodes to what decodes to it again
    // (compared as bytes: a date may be NaN).
    Highscores table;
    const std::optional<int> count = table.readFile(fake.files);
    const std::size_t records = std::min<std::size_t>(size / kHighscoreRecordSize, 10);
    require(count && *count == static_cast<int>(records));
    for (const THighscore& entry : table.highscoreTable) {
        const std::vector<std::uint8_t> bytes = encodeHighscore(entry);
        require(bytes.size() == kHighscoreRecordSize);
        require(encodeHighscore(decodeHighscore(bytes)) == bytes);
    }

    // A game recorded at its rank, and the written table read back as it stood.
    const THighscore game{"Fuzz", 120, 60, 46000};
    const int position = table.positionFor(game.score, game.speed);
    require(position >= 1 && position <= kHighscoreEntries + 1);
    table.record(fake.files, game);
    if (position <= kHighscoreEntries) {
        require(table.highscoreTable[static_cast<std::size_t>(position) - 1] == game);
    }
    Highscores reread;
    require(reread.readFile(fake.files) == kHighscoreEntries);
    require(encoded(reread) == encoded(table));

    put(fake.folder.path(), kHighscoresFile, bytesOf(data, size));
    WholeProgram form(fake.platform);
    startUp(form, fake.window);
    press(form, 'H');
    fake.canvas.clear();
    press(form, 'B');
    playToTheEnd(form, fake, 100);
    close(form);
    return 0;
}
