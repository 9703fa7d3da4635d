// Lastversion.txt: the update check reads the newest version's number from its first line and
// offers the notes only when that line is another version than the program's own. Whatever the
// line holds, the check goes on to the size.

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix::fuzz;
    const auto input = bytesOf(data, size);
    SiteCheck check;
    check.answer("Lastversion.txt", input);
    check.run();
    require(check.notes.has_value() == (rawFirstLine(input) != "1.2.3.1"));
    require(check.size == 1000);
    return 0;
}
