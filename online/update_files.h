#pragma once

// Reading the small text files the update site sends: the newest version's number, the update
// notes and the size of the new program file. What arrives may be anything (an error page, a
// truncated file, garbage): nothing here fails on it, and the memory used is bounded by the
// bytes given.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace coilix {

// The lines of a Windows-1251 text, each converted to UTF-8 and taken as it stands: only the line
// end (LF or CR LF) is removed, a lone CR stays in its line. A line end at the very end of the
// text starts no further line, but there is always at least one line, so an empty text gives one
// empty line. Reading stops after maxLines lines; the rest of the text is not looked at
// (maxLines 0 gives no lines at all).
std::vector<std::string> textLines(std::span<const std::uint8_t> bytes, std::size_t maxLines);

// The first line of a Windows-1251 text, as textLines reads it.
std::string firstLine(std::span<const std::uint8_t> bytes);

// A 32-bit signed decimal: optional spaces, an optional '+' or '-', one or more digits, optional
// spaces. Anything else, and a number outside the 32-bit range, gives nothing.
std::optional<std::int64_t> parseSize(std::string_view line);

// Whether the newest version's line names another version than the program's own: an exact,
// case-sensitive comparison of the whole strings, with no ordering of versions, so an older
// version or the own version followed by a space differ too.
bool differsFromOwnVersion(const std::string& line, const std::string& own);

}  // namespace coilix
