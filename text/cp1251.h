#pragma once

#include <string>

namespace coilix {

// The single-byte code page of the names, titles and conditions in the data files: Windows-1251,
// which holds English and Russian. A character it cannot hold becomes '?'.
std::string toCp1251(const std::string& utf8);
std::string fromCp1251(const std::string& bytes);

// Whether Windows-1251 holds a character (a Unicode code point), so that it is stored as itself.
bool cp1251Holds(char32_t character);

// The number of characters of a UTF-8 text.
std::size_t characterCount(const std::string& utf8);

}  // namespace coilix
