// Statistics.bin: the last whole record as start-up reads it, kept and read back, then the
// program's statistics screen and a game played to its end and counted in.

#include <limits>

#include "fuzz_support.h"
#include "records/statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix;
    using namespace coilix::fuzz;
    fake::FakePlatform fake;
    put(fake.folder.path(), kStatisticsFile, bytesOf(data, size));

    // The record read is the file's last whole one; without one, the fresh statistics.
    TStatistics statistics = loadStatistics(fake.files);
    const std::size_t records = size / kStatisticsRecordSize;
    require(statistics ==
            (records == 0 ? freshStatistics()
                          : decodeStatistics(bytesOf(data + (records - 1) * kStatisticsRecordSize,
                                                     kStatisticsRecordSize))));
    saveStatistics(fake.files, statistics);
    require(loadStatistics(fake.files) == statistics);

    // Counting saturates: nothing a file holds makes a count go backwards.
    const TStatistics before = statistics;
    recordGame(statistics, 35, 7, 61, 400);
    countSeconds(statistics, std::numeric_limits<std::int32_t>::max());
    require(statistics.gamesPlayed >= before.gamesPlayed);
    require(statistics.scoreTotal >= before.scoreTotal &&
            statistics.timeInGame >= before.timeInGame);
    require(statistics.scoreMax >= before.scoreMax && statistics.scoreMin <= before.scoreMin);

    put(fake.folder.path(), kStatisticsFile, bytesOf(data, size));
    WholeProgram form(fake.platform);
    startUp(form, fake.window);
    require(form.statistics == before);
    press(form, 'C');
    fake::fire(form.runningClock.timeLineTimer());
    fake.canvas.clear();
    press(form, 'B');
    playToTheEnd(form, fake, 100);
    press(form, 'C');
    close(form);
    return 0;
}
