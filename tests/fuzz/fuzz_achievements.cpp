// Achievements.bin: the records as start-up reads them, kept and read back, then the program's
// achievements screen with its rings and a game played to its end and judged.

#include <limits>

#include "fuzz_support.h"
#include "records/achievements.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix;
    using namespace coilix::fuzz;
    fake::FakePlatform fake;
    put(fake.folder.path(), kAchievementsFile, bytesOf(data, size));

    // Each record encodes to what decodes to it again; the goals are the program's whatever the
    // file holds; what is kept reads back the same.
    Achievements achievements;
    achievements.load(fake.files);
    Achievements fresh;
    fresh.setGoals();
    for (int number = 1; number <= kAchievementCount; ++number) {
        const TAchievement& a = achievements.at(Achievement{number});
        require(a.goal == fresh.at(Achievement{number}).goal && a.goal > 0);
        require(decodeAchievement(encodeAchievement(a)) == a);
    }
    achievements.save(fake.files);
    Achievements reread;
    reread.load(fake.files);
    require(reread.achievements == achievements.achievements);

    // The rules judge any progress the file holds without overflowing: a count never goes back.
    const std::int32_t unlocked = achievements.unlockedCount();
    achievements.evaluateEndOfGame(std::numeric_limits<std::int32_t>::max(), 5000, 0);
    achievements.evaluateTime(std::numeric_limits<std::int32_t>::max());
    require(achievements.unlockedCount() >= unlocked);

    put(fake.folder.path(), kAchievementsFile, bytesOf(data, size));
    WholeProgram form(fake.platform);
    startUp(form, fake.window);
    press(form, 'L');
    fake.canvas.clear();
    press(form, 'B');
    playToTheEnd(form, fake, 100);
    press(form, 'L');
    close(form);
    return 0;
}
