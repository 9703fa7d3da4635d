// The program on data files full of garbage: it must start, play, record and close without a
// crash or a sanitizer report, whatever the files hold.

#include <random>

#include "platform/keys.h"
#include "tests/support/program_fixture.h"

namespace coilix::testing {
namespace {

std::vector<std::uint8_t> garbage(std::mt19937& random, std::size_t maxSize) {
    std::vector<std::uint8_t> bytes(std::uniform_int_distribution<std::size_t>(0, maxSize)(random));
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    // Often an edge value: the largest or smallest number in a 32-bit field.
    if (bytes.size() >= 4 && random() % 2 == 0) {
        const std::size_t at = random() % (bytes.size() - 3);
        const std::uint8_t edge = random() % 2 == 0 ? 0xFF : 0x00;
        bytes[at] = edge, bytes[at + 1] = edge, bytes[at + 2] = edge;
        bytes[at + 3] = edge == 0xFF ? 0x7F : 0x80;
    }
    return bytes;
}

TEST(DamagedFiles, ProgramStartsPlaysRecordsAndClosesOnGarbage) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        fake::FakePlatform fake;
        fake.files.write("Settings.bin", garbage(random, 260));
        fake.files.write("Highscores.bin", garbage(random, 400));
        fake.files.write("Statistics.bin", garbage(random, 130));
        fake.files.write("Achievements.bin", garbage(random, 2600));
        WholeProgram form(fake.platform);
        startUp(form);
        acceptAgreement(form, fake.window);

        for (const auto& [x, y] : {std::pair{300, 300},
                                   {300, 150},
                                   {580, 10},
                                   {300, 300},
                                   {300, 300},
                                   {580, 10},
                                   {300, 300},
                                   {300, 400},
                                   {580, 10}}) {
            form.press(x, y);  // RESULTS: statistics, highscores, achievements
            form.pointerMoved(x, y);
        }
        fake::fire(form.runningClock.timeLineTimer());

        // Whatever the flags hold, the game plays by their rules: the head never leaves the field
        // while the game runs, and without "pass through walls" the wall ends the game.
        form.keyDown('B', {});
        ASSERT_EQ(form.session.game().data().gameState, GameState::Running);
        const bool wrapping = isOn(form.settings.passWalls);
        for (int ticks = 0;
             form.session.game().data().gameState == GameState::Running && ticks < 100; ++ticks) {
            fake::fire(form.session.tickTimer());
            const TCell& head = form.session.game().data().head();
            const int right = fake.canvas.width() - 10;
            const int bottom = fake.canvas.height() - 10;
            if (form.session.game().data().gameState == GameState::Running) {
                ASSERT_TRUE(head.x >= 0 && head.x <= right && head.y >= 0 && head.y <= bottom)
                    << "head at " << head.x << ", " << head.y << " after " << ticks << " ticks";
            }
        }
        if (!wrapping) {
            EXPECT_EQ(form.session.game().data().gameState, GameState::NoGame)
                << "the snake reaches the wall";
        }
        form.session.stopClocks();
        dataForLaying(form.session.game()).gameState = GameState::NoGame;
        if (fake.window.nameEdit.shown) {
            form.keyDown(key::Enter, {});
            form.nameBoxKeyDown(key::Enter);
            fake::fire(form.endOfGame.recordTimer());
            const auto table = fake.files.read("Highscores.bin");
            ASSERT_TRUE(table);
            EXPECT_EQ(table->size(), 320u);
        }
        closeWindow(form);
        for (const auto& [name, size] : {std::pair{"Settings.bin", 200u},
                                         {"Statistics.bin", 56u},
                                         {"Achievements.bin", 22u * 112u}}) {
            const auto bytes = fake.files.read(name);
            ASSERT_TRUE(bytes) << name;
            EXPECT_EQ(bytes->size(), size) << name;
        }
    }
}

}  // namespace
}  // namespace coilix::testing
