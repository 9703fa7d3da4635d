#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace coilix {

// The program's data files, named without a folder and kept in one folder.
//
// Reading a missing file is not an error. Any other failure throws std::runtime_error with the
// file's name and the system's reason. A write replaces the file atomically: the bytes go to a
// temporary file in the same folder, which is then renamed over the old one, so a crash leaves
// either the old file or the new one.
class Files {
  public:
    explicit Files(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path pathOf(const std::string& name) const { return folder_ / name; }

    bool exists(const std::string& name) const;
    std::optional<std::vector<std::uint8_t>> read(const std::string& name) const;
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    // Removing a missing file is not an error.
    void remove(const std::string& name) const;

  private:
    std::filesystem::path folder_;
};

// $XDG_DATA_HOME/coilix, or ~/.local/share/coilix when XDG_DATA_HOME is unset or not absolute.
std::filesystem::path defaultDataFolder();

}  // namespace coilix
