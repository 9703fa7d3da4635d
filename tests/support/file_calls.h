#pragma once

// The fsync and rename calls of the test program, recorded in order while a FileCallLog lives.
// The test program defines both functions itself (file_calls.cpp): they take the C library's
// place for all the code linked into it, and hand each call on to the C library's.

#include <string>
#include <vector>

namespace coilix::testing {

class FileCallLog {
  public:
    FileCallLog();
    ~FileCallLog();
    FileCallLog(const FileCallLog&) = delete;
    FileCallLog& operator=(const FileCallLog&) = delete;

    // The calls that succeeded so far, in order: "fsync PATH" (the path the descriptor had) and
    // "rename FROM TO" (the paths as given).
    std::vector<std::string> calls() const;
};

}  // namespace coilix::testing
