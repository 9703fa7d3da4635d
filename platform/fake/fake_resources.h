#pragma once

// The program's resources for the tests: fake pictures named after the files in assets/, and
// the texts read from there.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fake/fake_canvas.h"
#include "platform/resources.h"

namespace coilix::fake {

// Bitmaps exist for the names of the sprite files in assets/; texts come from assets/ too.
class FakeResources final : public Resources {
  public:
    const Bitmap& bitmap(std::string_view name) override;
    void release(std::string_view name) override {
        if (auto found = bitmaps_.find(name); found != bitmaps_.end()) bitmaps_.erase(found);
    }
    std::vector<std::uint8_t> text(const std::string& name) override;

  private:
    std::map<std::string, std::unique_ptr<FakeBitmap>, std::less<>> bitmaps_;
};

// The directory of the program's assets.
std::filesystem::path assetsFolder();

}  // namespace coilix::fake
