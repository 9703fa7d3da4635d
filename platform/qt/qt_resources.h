#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/qt/qt_canvas.h"
#include "platform/resources.h"

namespace coilix {

// Resources compiled into the program: ":/sprites/<name>.png" with ":/sprites/<name>@2x.png" for
// high-density screens, the same in ":/pictures/", and ":/<name>.txt". Each bitmap is decoded on
// first use and kept.
class QtResources final : public Resources {
  public:
    const Bitmap& bitmap(std::string_view name) override;
    void release(std::string_view name) override;
    std::vector<std::uint8_t> text(const std::string& name) override;

  private:
    struct Hash {
        // NOLINTNEXTLINE(readability-identifier-naming): the name the standard looks up.
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::unique_ptr<QtBitmap>, Hash, std::equal_to<>> bitmaps_;
};

}  // namespace coilix
