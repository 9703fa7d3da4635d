#pragma once

#include <set>
#include <string>

#include "platform/window.h"

namespace coilix {

// Failures the player is told about, each in a message box: a file the program reads on its own
// is named once per run however often it tries it; what the player just asked for is answered
// every time.
class Problems {
  public:
    explicit Problems(Window& window) : window_(window) {}

    void report(const std::string& message) {
        if (shown_.insert(message).second) window_.showError(message);
    }

    void reportEveryTime(const std::string& message) { window_.showError(message); }

  private:
    Window& window_;
    std::set<std::string> shown_;
};

}  // namespace coilix
