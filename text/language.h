#pragma once

#include <cstdint>

namespace coilix {

// The language of the texts, kept in Settings.bin as these four-byte values. A damaged file may
// hold any other value; every reader takes a language other than Russian for English.
enum class Language : std::int32_t { English = 1, Russian = 2 };

}  // namespace coilix
