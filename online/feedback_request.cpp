/*
 * Sends each feedback request on a worker and brings its outcome back to the user-interface
 * thread, where the finished request leaves the list before its sender is told. The list holds
 * pointers, so a request keeps its address, which its worker's task uses, while the list grows or
 * shrinks.
 */
#include "online/feedback_request.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace coilix {

FeedbackRequest::FeedbackRequest(Online& online, std::string url)
    : online_(online),
      url_(std::move(url)),
      agent_(online.host.ownFile().filename().string()),
      worker_(online.network, online.ui) {}

void FeedbackRequest::start(Answered answered) {
    worker_.start([this, answered = std::move(answered)] {
        const bool sent = online_.network.get(url_, agent_, [](std::span<const std::uint8_t>) {});
        worker_.toWindow([answered, sent] { answered(sent); });
    });
}

void FeedbackRequests::send(std::string url, FeedbackRequest::Answered answered) {
    auto& request =
        requests_.emplace_back(std::make_unique<FeedbackRequest>(online_, std::move(url)));
    request->start([this, sender = request.get(), answered = std::move(answered)](bool sent) {
        // Looked up by address, as positions shift when earlier requests are erased.
        const auto done = std::find_if(requests_.begin(), requests_.end(),
                                       [&](const auto& r) { return r.get() == sender; });
        if (done != requests_.end()) {
            (*done)->join();
            requests_.erase(done);
        }
        // Runs last, when the list is settled, since the callback may send again.
        answered(sent);
    });
}

void FeedbackRequests::stop() {
    for (const auto& request : requests_) request->stop();
    requests_.clear();
}

}  // namespace coilix
