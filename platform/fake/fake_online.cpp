/*
 * Answers requests from a table on the calling thread, and keeps posted tasks until they are run
 * by hand. In the network, one mutex guards the notes on requests and the flags set by release and
 * cancel, and a condition variable wakes held requests and callers waiting for an address. Bodies
 * reach the receiver through BodyLimit, whose outcome becomes the result.
 */
#include "platform/fake/fake_online.h"

#include <algorithm>
#include <chrono>
#include <span>
#include <utility>

namespace coilix::fake {

Transfer FakeNetwork::fetch(const std::string& url, const std::string& agent, std::size_t limit,
                            const Receiver& onData) {
    std::unique_lock lock(lock_);
    asked.push_back(url);
    agents.push_back(agent);
    limits.push_back(limit);
    changed_.notify_all();
    if (url == hangingUrl) changed_.wait(lock, [this] { return cancelled; });
    if (url == heldUrl) changed_.wait(lock, [this] { return cancelled || released_; });
    // After a cancel even a known address fails. The entry is copied, so it stays usable once the
    // lock is released.
    const auto found = cancelled ? answers.end() : answers.find(url);
    const Answer answer = found == answers.end() ? Answer{false, "", -1} : found->second;
    answered_.push_back(url);
    // The receiver runs without the lock, so it may call cancel or requests; the mutex is not
    // recursive. A cancel from here on no longer changes this answer.
    lock.unlock();
    changed_.notify_all();
    std::size_t handedOn = 0;
    const Receiver counting = [&](std::span<const std::uint8_t> piece) {
        handedOn += piece.size();
        return onData(piece);
    };
    BodyLimit body(limit, counting);
    if (!answer.ok) {
        body.refuse();
    } else if (body.announced(answer.announcedLength)) {
        // Delivered in pieces, as a real transfer arrives.
        const std::string& text = answer.body;
        // A body of 2500 bytes is offered as 1024, 1024 and 452 bytes, unless take refuses one.
        for (std::size_t at = 0; at < text.size(); at += 1024) {
            const std::size_t size = std::min<std::size_t>(1024, text.size() - at);
            if (!body.take(
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data() + at), size))) {
                break;
            }
        }
    }
    lock.lock();
    delivered[url] = handedOn;
    return body.outcome(answer.ok);
}

void FakeNetwork::release() {
    {
        const std::lock_guard lock(lock_);
        released_ = true;
    }
    changed_.notify_all();
}

void FakeNetwork::cancel() {
    {
        const std::lock_guard lock(lock_);
        cancelled = true;
    }
    changed_.notify_all();
}

std::vector<std::string> FakeNetwork::requests() const {
    const std::lock_guard lock(lock_);
    return asked;
}

bool FakeNetwork::waitUntilAsked(const std::string& url) const {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, std::chrono::minutes(1), [&] {
        return std::find(asked.begin(), asked.end(), url) != asked.end();
    });
}

bool FakeNetwork::waitForRequest(const std::string& url) const {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, std::chrono::minutes(1), [&] {
        return std::find(answered_.begin(), answered_.end(), url) != answered_.end();
    });
}

int FakeUiThread::runPosted() {
    int ran = 0;
    for (;;) {
        std::function<void()> task;
        {
            // The lock covers only the taking of a task, so a task may post another; that one runs
            // in this same call and is counted too.
            const std::lock_guard lock(lock_);
            if (tasks_.empty()) return ran;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
        ++ran;
    }
}

bool FakeUiThread::waitAndRun() {
    {
        std::unique_lock lock(lock_);
        posted_.wait_for(lock, std::chrono::minutes(1), [this] { return !tasks_.empty(); });
    }
    // After a timeout with the queue still empty, runPosted returns 0 and the result is false.
    return runPosted() > 0;
}

}  // namespace coilix::fake
