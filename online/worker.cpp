/*
 * Runs a background job on its thread and ends it early: stopping raises a flag that wakes the
 * job's pauses and waits, then cancels the network.
 */
#include "online/worker.h"

#include <chrono>

namespace coilix {

void Stopper::stop() {
    {
        const std::lock_guard lock(lock_);
        stopped_ = true;
    }
    wake_.notify_all();
}

bool Stopper::stopped() const {
    const std::lock_guard lock(lock_);
    return stopped_;
}

void Stopper::pause(int milliseconds) {
    std::unique_lock lock(lock_);
    // Checks the flag before sleeping too, so a stop that came earlier ends the pause at once.
    wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopped_; });
}

Worker::~Worker() {
    if (!thread_.joinable()) return;
    stop();
    thread_.join();
}

void Worker::start(std::function<void()> job) {
    thread_ = std::thread(std::move(job));
}

void Worker::stop() {
    stopper_.stop();
    network_.cancel();
}

void Worker::join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace coilix
