#pragma once

// The tests' data files go through the real Files, in a folder of each test's own.

#include <filesystem>

namespace coilix::fake {

// A temporary folder removed with the object.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace coilix::fake
