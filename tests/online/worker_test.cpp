// The workers of the background work: how they stop, and how the feedback requests come back to
// the window.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "online/feedback_request.h"
#include "online/worker.h"
#include "platform/fake/fake_online.h"

namespace coilix {
namespace {

const std::string kSilent = "https://silent.example/";
const std::string kAnswered = "https://answered.example/";

class WorkerTest : public ::testing::Test {
  protected:
    WorkerTest() {
        network.hangingUrl = kSilent;
        network.answers[kAnswered] = {true, "thanks"};
        host.own = "/opt/games/coilix";
    }

    Transfer fetch(const std::string& url) {
        return network.fetch(url, "coilix", 100,
                             [](std::span<const std::uint8_t>) { return true; });
    }

    fake::FakeNetwork network;
    fake::FakeUiThread ui;
    fake::FakeProgramHost host;
    Online online{network, ui, host, OnlineAddresses{}, ""};
};

// Catches a worker that goes while its job runs and leaves a request, a pause or a wait holding
// the window (the test then never ends).
TEST_F(WorkerTest, AWorkerThatGoesEndsItsJobsRequestPauseAndWait) {
    Transfer transfer = Transfer::Complete;
    std::optional<int> handed = 0;
    {
        Worker worker(network, ui);
        const std::optional<int> never;
        worker.start([&] {
            transfer = fetch(kSilent);
            worker.stopper().pause(600000);
            handed = worker.stopper().waitFor(never);
        });
        ASSERT_TRUE(network.waitUntilAsked(kSilent));
    }
    EXPECT_EQ(transfer, Transfer::Failed);
    EXPECT_EQ(handed, std::nullopt);
    EXPECT_TRUE(network.cancelled);
}

// Catches a worker joined after its job that fails the program's later requests when it goes.
TEST_F(WorkerTest, AJoinedWorkerStopsNothingWhenItGoes) {
    {
        Worker worker(network, ui);
        worker.start([&] { fetch(kAnswered); });
        worker.join();
    }
    EXPECT_FALSE(network.cancelled);
    EXPECT_EQ(fetch(kAnswered), Transfer::Complete);
}

// Catches a feedback request whose answer does not reach the window, one whose end fails the
// requests still waiting, and a stop that leaves a request waiting: each answer comes back on the
// user-interface thread, the answered request first, the stopped one failed.
TEST_F(WorkerTest, FeedbackAnswersComeBackAndAStopFailsTheRest) {
    FeedbackRequests requests(online);
    std::vector<std::pair<std::string, bool>> answers;
    for (const std::string& url : {kSilent, kAnswered}) {
        requests.send(url, [&answers, url](bool sent) { answers.emplace_back(url, sent); });
    }
    ASSERT_TRUE(ui.waitAndRun());
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{{kAnswered, true}}));
    EXPECT_FALSE(network.cancelled);
    requests.stop();
    EXPECT_EQ(ui.runPosted(), 1);
    EXPECT_EQ(answers,
              (std::vector<std::pair<std::string, bool>>{{kAnswered, true}, {kSilent, false}}));
}

}  // namespace
}  // namespace coilix
