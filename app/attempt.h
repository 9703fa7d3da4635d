#pragma once

#include <exception>
#include <string>

namespace coilix {

// Runs one step of several; a failure is added to `failures`, one a line, and the next step
// still runs.
template <typename Step>
void attempt(std::string& failures, Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        failures += std::string(failures.empty() ? "" : "\n") + error.what();
    }
}

}  // namespace coilix
