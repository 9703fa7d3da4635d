#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace coilix {

// The program's built-in resources. Bitmaps are decoded once and kept; asking again by name is
// cheap. Names match without regard to case.
class Resources {
  public:
    virtual ~Resources() = default;
    // Throws std::runtime_error when there is no such bitmap.
    virtual const Bitmap& bitmap(std::string_view name) = 0;
    // Frees a bitmap that will not be drawn again soon, such as a start-up picture; asking for it
    // again decodes it anew. References to it become invalid.
    virtual void release(std::string_view name) = 0;
    // The raw bytes of a text resource; throws std::runtime_error when it is missing.
    virtual std::vector<std::uint8_t> text(const std::string& name) = 0;
};

}  // namespace coilix
