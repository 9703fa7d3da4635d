#pragma once

#include <set>
#include <string>

#include "platform/window.h"

namespace coilix {

// Failures the player is told about: each in a message box, once per run, so that a file that
// cannot be read is named once however often the program tries it.
class Problems {
  public:
    explicit Problems(Window& window) : window_(window) {}

    void report(const std::string& message) {
        if (shown_.insert(message).second) window_.showError(message);
    }

  private:
    Window& window_;
    std::set<std::string> shown_;
};

}  // namespace coilix
