// Whatsnew_EN.txt: the update notes, at most 100 lines, each without its line end and converted
// from Windows-1251; whatever they hold, the check goes on to the size.

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix::fuzz;
    SiteCheck check;
    check.answer("Whatsnew_EN.txt", bytesOf(data, size));
    check.run();
    require(check.notes.has_value() && check.size == 1000);

    // One line, and one more for every line end with text after it.
    std::size_t lines = 1;
    for (std::size_t i = 0; i + 1 < size; ++i) lines += data[i] == '\n';
    require(check.notes->size() == std::min<std::size_t>(lines, 100));
    for (const std::string& line : *check.notes) require(line.find('\n') == std::string::npos);
    return 0;
}
