/*
 * Makes a uniquely named folder in the system's temporary directory and deletes it with its
 * contents at the end.
 */
#include "platform/fake/fake_files.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace coilix::fake {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "coilix-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable string.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace coilix::fake
