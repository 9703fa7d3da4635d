/*
 * Serves bitmaps and texts by the names of files in the assets folder. A bitmap is made on first
 * request, once a PNG of that name exists under sprites or pictures, and is then kept; a text is
 * read anew on each call.
 */
#include "platform/fake/fake_resources.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace coilix::fake {

std::filesystem::path assetsFolder() {
    return COILIX_ASSETS_DIR;
}

const Bitmap& FakeResources::bitmap(std::string_view name) {
    if (auto found = bitmaps_.find(name); found != bitmaps_.end()) return *found->second;
    const std::string key(name);
    if (!std::filesystem::exists(assetsFolder() / "sprites" / (key + ".png")) &&
        !std::filesystem::exists(assetsFolder() / "pictures" / (key + ".png"))) {
        throw std::runtime_error("Missing picture resource " + key);
    }
    auto& slot = bitmaps_[key];
    // The map owns the bitmap through a pointer, so the returned reference holds until release
    // erases the name.
    slot = std::make_unique<FakeBitmap>(key);
    return *slot;
}

std::vector<std::uint8_t> FakeResources::text(const std::string& name) {
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::filesystem::path file;
    for (const auto& entry : std::filesystem::directory_iterator(assetsFolder())) {
        if (lower(entry.path().filename().string()) == lower(name + ".txt")) file = entry.path();
    }
    // Without a match, whatever the case of its letters, the path is still empty and the open
    // fails.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Missing text resource " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace coilix::fake
