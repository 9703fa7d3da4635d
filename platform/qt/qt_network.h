#pragma once

#include <mutex>
#include <set>

#include "platform/network.h"

class QEventLoop;
class QNetworkReply;
class QUrl;

namespace coilix {

// Requests through Qt Network, each with a manager of its own in the calling thread and a local
// event loop, so that the update check's thread and the user-interface thread can both ask.
class QtNetwork final : public Network {
  public:
    // A transfer may take `baseTimeMs` plus a second for every 32 KB its limit allows; one
    // without a limit (whose answer is dropped) twice `baseTimeMs`. The tests shorten it.
    explicit QtNetwork(int baseTimeMs = 60000) : baseTimeMs_(baseTimeMs) {}

    Transfer fetch(const std::string& url, const std::string& agent, std::size_t limit,
                   const Receiver& onData) override;
    void cancel() override;

  private:
    bool nameFound(const QUrl& address);
    int totalTimeMs(std::size_t limit) const;

    std::mutex lock_;
    std::set<QNetworkReply*> underWay_;
    std::set<QEventLoop*> lookingUp_;
    bool cancelled_ = false;
    int baseTimeMs_;
};

}  // namespace coilix
