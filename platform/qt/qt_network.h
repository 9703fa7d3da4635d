#pragma once

#include "platform/network.h"

namespace coilix {

// Requests through Qt Network, each with a manager of its own in the calling thread and a local
// event loop, so that the update check's thread and the user-interface thread can both ask.
class QtNetwork final : public Network {
  public:
    bool get(const std::string& url, const std::string& agent,
             const std::function<void(std::span<const std::uint8_t>)>& onData) override;
};

}  // namespace coilix
