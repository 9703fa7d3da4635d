#pragma once

// The shape of the program's background work: a job on a thread of its own, with what stops it
// and its way back to the window. No job draws or touches a control: each hands its results to
// the user-interface thread through tasks posted to it, or through values the window's timers
// poll.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/network.h"
#include "platform/online.h"

namespace coilix {

// Wakes a waiting job when its worker stops, so that no pause or wait outlives the window.
class Stopper {
  public:
    void stop();
    bool stopped() const;
    // Waits the given milliseconds, or less when stopped.
    void pause(int milliseconds);
    // Hands the job the value it waits for in `slot` and wakes it.
    template <class T>
    void hand(std::optional<T>& slot, T value) {
        {
            const std::lock_guard lock(lock_);
            slot = std::move(value);
        }
        wake_.notify_all();
    }
    // Waits until `slot` holds what `hand` gave, or the stopper stops; returns what it holds.
    template <class T>
    std::optional<T> waitFor(const std::optional<T>& slot) {
        std::unique_lock lock(lock_);
        wake_.wait(lock, [&] { return slot.has_value() || stopped_; });
        return slot;
    }

  private:
    mutable std::mutex lock_;
    std::condition_variable wake_;
    bool stopped_ = false;
};

// One job on a thread of its own. A worker that goes while its job runs stops it, then waits for
// its thread: the job's pauses and waits end at once and its request fails. The class that owns a
// worker declares it last, so that the thread ends before the members its job uses go.
class Worker {
  public:
    Worker(Network& network, UiThread& ui) : network_(network), ui_(ui) {}
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void start(std::function<void()> job);
    // Ends the job early: its pauses and waits end at once, and its request fails with every
    // other request of the program, as the program is ending. The thread runs on to its end.
    void stop();
    // Waits for the job's end. A worker joined once its job has ended stops nothing when it goes.
    void join();

    // What the job's pauses and waits listen to.
    Stopper& stopper() { return stopper_; }
    // The way back to the window: runs `task` on the user-interface thread soon, as an event
    // handler.
    void toWindow(std::function<void()> task) { ui_.post(std::move(task)); }

  private:
    Network& network_;
    UiThread& ui_;
    Stopper stopper_;
    std::thread thread_;
};

}  // namespace coilix
