#pragma once

// The requests that carry a bug report or a rating to the web form, each on a worker of its own,
// so that the window goes on working while a request waits.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/worker.h"
#include "platform/online.h"

namespace coilix {

// One request to the web form; its answer, whether it went through, comes back on the
// user-interface thread.
class FeedbackRequest {
  public:
    using Answered = std::function<void(bool sent)>;

    FeedbackRequest(Online& online, std::string url);

    void start(Answered answered);
    // Waits for the request's thread, once its answer is back.
    void join() { worker_.join(); }
    // Fails the request at once, with every other request of the program.
    void stop() { worker_.stop(); }

  private:
    Online& online_;
    std::string url_;
    std::string agent_;
    Worker worker_;
};

// The requests whose answers are not back yet. The player may open a feedback screen again and
// send once more while an earlier request still waits, so each request has its worker, joined
// when its answer is back: by then it has nothing left to do.
class FeedbackRequests {
  public:
    explicit FeedbackRequests(Online& online) : online_(online) {}

    // Sends the request for `url`; `answered` runs on the user-interface thread once the answer
    // is back.
    void send(std::string url, FeedbackRequest::Answered answered);
    // Requests still under way fail at once and their threads end; their answers are not waited
    // for.
    void stop();

  private:
    Online& online_;
    std::vector<std::unique_ptr<FeedbackRequest>> requests_;
};

}  // namespace coilix
