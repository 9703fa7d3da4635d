// Appsize.txt: the size of the new program file, a 32-bit decimal on the first line. A plain
// number is read as it is written; whatever else the line holds gives no size or a 32-bit one.

#include <charconv>
#include <limits>
#include <string>

#include "fuzz_support.h"
#include "online/update_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix;
    using namespace coilix::fuzz;
    const auto input = bytesOf(data, size);
    SiteCheck check;
    check.answer("Appsize.txt", input);
    check.run();

    if (check.size) {
        require(*check.size >= std::numeric_limits<std::int32_t>::min() &&
                *check.size <= std::numeric_limits<std::int32_t>::max());
        require(parseSize(std::to_string(*check.size)) == check.size);
    }
    // Up to nine digits and nothing else: always a 32-bit number, read as written.
    const std::string_view line = rawFirstLine(input);
    if (!line.empty() && line.size() <= 9 &&
        line.find_first_not_of("0123456789") == std::string_view::npos) {
        std::int64_t written = 0;
        std::from_chars(line.data(), line.data() + line.size(), written);
        require(check.size == written);
    }
    return 0;
}
