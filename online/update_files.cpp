#include "online/update_files.h"

#include <limits>

#include "text/cp1251.h"

namespace coilix {

std::vector<std::string> textLines(std::span<const std::uint8_t> bytes, std::size_t maxLines) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Always one line, then one more for every line end that has text after it.
    while (lines.size() < maxLines) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        const std::size_t next = end + 1;
        if (end > start && end < bytes.size() && bytes[end - 1] == '\r') --end;
        lines.push_back(fromCp1251(
            std::string(reinterpret_cast<const char*>(bytes.data()) + start, end - start)));
        if (next >= bytes.size()) break;
        start = next;
    }
    return lines;
}

std::string firstLine(std::span<const std::uint8_t> bytes) {
    return textLines(bytes, 1).front();
}

std::optional<std::int64_t> parseSize(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    const std::size_t firstDigit = i;
    // The largest magnitude of a 32-bit number with this sign; checked after every digit, so any
    // number of digits is read without overflow.
    const std::int64_t limit =
        static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
    std::int64_t value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        if (value > limit) return std::nullopt;
    }
    if (i == firstDigit) return std::nullopt;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i != line.size()) return std::nullopt;
    return negative ? -value : value;
}

bool differsFromOwnVersion(const std::string& line, const std::string& own) {
    return line != own;
}

}  // namespace coilix
