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
    Transfer fetch(const std::string& url, const std::string& agent, std::size_t limit,
                   const Receiver& onData) override;
    void cancel() override;

  private:
    bool nameFound(const QUrl& address);

    std::mutex lock_;
    std::set<QNetworkReply*> underWay_;
    std::set<QEventLoop*> lookingUp_;
    bool cancelled_ = false;
};

}  // namespace coilix
