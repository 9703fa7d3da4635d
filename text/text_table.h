#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "text/language.h"

namespace coilix {

inline constexpr int kTextLines = 1000;

// Every text the program shows, in English and Russian, by line number 1..1000.
class TextTable {
  public:
    // Fills the table from the text resource: UTF-16 LE (an optional byte-order mark is
    // skipped), lines split at CR LF, each "English\Russian\marker". Lines past 1000 are
    // ignored; missing lines and texts are empty.
    void load(std::span<const std::uint8_t> utf16);

    // Text line n in the given language (UTF-8). A language other than Russian reads English;
    // a line outside 1..1000 is empty.
    const std::string& text(Language language, int line) const;

  private:
    std::array<std::array<std::string, kTextLines>, 2> texts_{};
};

// UTF-16 LE to UTF-8; an unpaired surrogate becomes U+FFFD and an odd last byte is dropped.
std::string utf16leToUtf8(std::span<const std::uint8_t> bytes);

}  // namespace coilix
