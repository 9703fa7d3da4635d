#pragma once

// The network and the online functions' surroundings for the tests: answers from a table, the
// user-interface thread's tasks run by hand, and a program host that records what it was asked.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/network.h"
#include "platform/online.h"

namespace coilix::fake {

// Answers requests from a table of addresses: each its body and whether it succeeds. Unknown
// addresses fail with no body. Remembers every address asked for. Requests may come from other
// threads: set the answers before, and read what was asked through `requests`.
class FakeNetwork final : public Network {
  public:
    struct Answer {
        bool ok = true;  // a success status; an error status hands on no body
        std::string body;
        std::int64_t announcedLength = -1;  // the Content-Length sent, -1 for none
    };
    Transfer fetch(const std::string& url, const std::string& agent, std::size_t limit,
                   const Receiver& onData) override;
    void cancel() override;
    // The addresses asked for so far.
    std::vector<std::string> requests() const;
    // Waits until a request for `url` has been made, or answered (at most a minute); returns
    // whether it was.
    bool waitUntilAsked(const std::string& url) const;
    bool waitForRequest(const std::string& url) const;

    std::map<std::string, Answer> answers;
    // A request to this address hangs until the network is cancelled, as a silent server does.
    std::string hangingUrl;
    // A request to this address waits until release(), then gets its answer: a slow server, for a
    // test that must act before the answer arrives.
    std::string heldUrl;
    void release();
    std::vector<std::string> asked;
    std::vector<std::string> agents;
    std::vector<std::size_t> limits;
    // The body bytes handed on before each transfer ended, by address.
    std::map<std::string, std::size_t> delivered;
    bool cancelled = false;

  private:
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::vector<std::string> answered_;
    bool released_ = false;
};

// Keeps the tasks posted to the user-interface thread until the test runs them.
class FakeUiThread final : public UiThread {
  public:
    void post(std::function<void()> task) override {
        {
            const std::lock_guard lock(lock_);
            tasks_.push_back(std::move(task));
        }
        posted_.notify_all();
    }
    // Runs the tasks posted so far, in order; returns how many ran.
    int runPosted();
    // Waits until a task is posted (at most a minute, for a thread that never posts), then runs
    // the posted tasks. Returns whether any ran.
    bool waitAndRun();

  private:
    std::mutex lock_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> tasks_;
};

// The running program's file and system, as a test sets them; records what it starts and opens.
class FakeProgramHost final : public ProgramHost {
  public:
    std::filesystem::path ownFile() const override { return own; }
    bool canReplaceOwnFile() const override { return replaceable; }
    bool start(const std::filesystem::path& file) override {
        started.push_back(file);
        return true;
    }
    std::string localAddress() const override { return address; }
    Size screenSize() const override { return screen; }
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::filesystem::path own;
    bool replaceable = true;
    std::vector<std::string> opened;
    std::vector<std::filesystem::path> started;
    std::string address = "192.168.1.20";
    Size screen{1920, 1080};
};

}  // namespace coilix::fake
