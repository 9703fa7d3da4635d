#pragma once

// The fsync and rename calls of the test program, recorded in order while a FileCallLog lives,
// and one call of fsync, rename or write made to fail. The test program defines the three
// functions itself (file_calls.cpp): they take the C library's place for all the code linked into
// it, and hand each call on to the C library's.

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

    // Makes the next call whose description matches `pattern` (searched for, as a regular
    // expression, in "fsync PATH", "rename FROM TO" or "write PATH") fail with `error`, once; the
    // failed call is not recorded.
    void failNext(const std::string& pattern, int error);
    // Whether the call armed by failNext has failed.
    bool failed() const;
};

}  // namespace coilix::testing
