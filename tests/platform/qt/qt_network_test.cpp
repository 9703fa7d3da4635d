// HTTPS requests through Qt Network against a loopback server.

#include <gtest/gtest.h>
#include <link.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/qt_network.h"
#include "tests/support/loopback_site.h"

namespace coilix {
namespace {

class NetworkTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        site = new testing::LoopbackSite();
        site->start(QStringLiteral("Slow.bin"), kSlowRate);
        QFile file(QString::fromStdString(site->siteFolder() + "/Lastversion.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1.2.3.2\r\n");
        file.close();
        QFile slow(QString::fromStdString(site->siteFolder() + "/Slow.bin"));
        ASSERT_TRUE(slow.open(QIODevice::WriteOnly));
        slow.write(QByteArray::fromStdString(slowBody()));
        slow.close();
        base = site->base();
    }
    static void TearDownTestSuite() {
        delete site;
        site = nullptr;
    }

    // The body and the verdict of one request.
    static std::pair<bool, std::string> fetch(const std::string& url) {
        std::string body;
        QtNetwork network;
        const bool ok = network.get(url, "coilix", [&](std::span<const std::uint8_t> piece) {
            body.append(piece.begin(), piece.end());
        });
        return {ok, body};
    }

    // Slow.bin is sent at this many bytes a second, a twentieth of it at a time: its 4 KB take
    // about half a second.
    static constexpr int kSlowRate = 8000;
    static std::string slowBody() {
        std::string body;
        for (int i = 0; body.size() < 4000; ++i) body += std::to_string(i) + ' ';
        return body;
    }

    static inline testing::LoopbackSite* site = nullptr;
    static inline std::string base;
};

// Catches a download that loses the body or fails over TLS to a server the program trusts, on
// the user-interface thread and on a thread of its own.
TEST_F(NetworkTest, AFileArrivesWholeOnAnyThread) {
    EXPECT_EQ(fetch(base + "Lastversion.txt"), (std::pair<bool, std::string>{true, "1.2.3.2\r\n"}));
    std::pair<bool, std::string> fromThread;
    std::thread worker([&] { fromThread = fetch(base + "Lastversion.txt"); });
    worker.join();
    EXPECT_EQ(fromThread, (std::pair<bool, std::string>{true, "1.2.3.2\r\n"}));
}

// Catches an error page, a missing file or a dead server taken for a download, and an error
// page handed on as if it were the body.
TEST_F(NetworkTest, ErrorStatusesAndDeadServersFail) {
    for (const std::string& url :
         {base + "status/500/Lastversion.txt", base + "Missing.txt",
          std::string("https://127.0.0.1:1/Lastversion.txt"), std::string("not an address")}) {
        EXPECT_EQ(fetch(url), (std::pair<bool, std::string>{false, ""})) << url;
    }
}

// Catches a hostile server that holds the program: a body without end, a huge announced length
// or a receiver that wants no more must abort the transfer at once. The server counts the bytes
// it could send before the connection broke; only socket buffers (a few MB) may hold more than
// the client took, so a transfer that went on shows as a count far past the bound. The server
// must see the connection break while the fetch runs on its own thread, well before the 30 s
// without progress after which Qt would end a stalled transfer itself.
TEST_F(NetworkTest, HostileTransfersAreAbortedAtOnce) {
    constexpr std::size_t kLimit = 64 * 1024;
    constexpr std::uint64_t kMostSent = 64ull * 1024 * 1024;
    constexpr int kBreakWaitMs = 15000;
    struct Case {
        const char* path;
        std::size_t limit;
        bool wantsMore;  // what the receiver answers to every piece
        Transfer outcome;
        std::size_t mostHandedOn;
    };
    const Case cases[] = {
        {"endless/past-limit", kLimit, true, Transfer::TooLong, kLimit},
        {"huge/past-limit", kLimit, true, Transfer::TooLong, 0},
        {"endless/receiver-stops", Network::kNoLimit, false, Transfer::Stopped, kLimit},
    };
    static int run = 0;  // a fresh path each run, so that an older log line is not taken
    for (const Case& c : cases) {
        const std::string path = std::string(c.path) + "?" + std::to_string(++run);
        std::size_t handedOn = 0;
        int pieces = 0;
        Transfer outcome = Transfer::Complete;
        std::thread worker([&] {
            QtNetwork network;
            outcome = network.fetch(base + path, "coilix", c.limit,
                                    [&](std::span<const std::uint8_t> piece) {
                                        handedOn += piece.size();
                                        ++pieces;
                                        return c.wantsMore;
                                    });
        });
        const std::optional<std::uint64_t> sent = site->bytesSent("/" + path, kBreakWaitMs);
        worker.join();
        EXPECT_EQ(outcome, c.outcome) << path;
        EXPECT_LE(handedOn, c.mostHandedOn) << path;
        if (!c.wantsMore) {
            EXPECT_EQ(pieces, 1) << path;
        }
        ASSERT_TRUE(sent.has_value()) << path << ": the connection was held open";
        EXPECT_LT(*sent, kMostSent) << path;
        std::cout << path << ": handed on " << handedOn << ", server sent " << *sent << "\n";
    }
}

// Catches a stream that trickles without end, which neither a limit nor Qt's timeout for a
// transfer without progress would ever end: the whole transfer's time limit does. The network
// here allows one second plus the limit's time (2 s for 64 KB).
TEST_F(NetworkTest, ATrickleWithoutEndIsEndedByTheTimeLimit) {
    Transfer outcome = Transfer::Complete;
    std::size_t handedOn = 0;
    QtNetwork network(1000);
    std::thread worker([&] {
        outcome = network.fetch(base + "trickle/Coilix.txt", "coilix", 64 * 1024,
                                [&](std::span<const std::uint8_t> piece) {
                                    handedOn += piece.size();
                                    return true;
                                });
    });
    const std::optional<std::uint64_t> sent = site->bytesSent("/trickle/Coilix.txt", 20000);
    if (!sent) network.cancel();  // a test that fails still ends
    worker.join();
    ASSERT_TRUE(sent.has_value()) << "the transfer went on";
    EXPECT_EQ(outcome, Transfer::Failed);
    EXPECT_GT(handedOn, 0u) << "the trickle arrived while it lasted";
}

// Catches a whole transfer's time limit that is far too short (milliseconds taken for seconds): a
// steady file that takes about half a second arrives whole within a limit of seconds, with a
// limit on its size and without one.
TEST_F(NetworkTest, ASteadyTransferWithinItsTimeCompletes) {
    QtNetwork network(5000);
    const struct {
        const char* what;
        std::size_t limit;  // 7 s allowed, and 10 s without a limit
    } cases[] = {{"64 KB at most", 64 * 1024}, {"no limit", Network::kNoLimit}};
    for (const auto& c : cases) {
        std::string body;
        const Transfer outcome = network.fetch(base + "Slow.bin", "coilix", c.limit,
                                               [&](std::span<const std::uint8_t> piece) {
                                                   body.append(piece.begin(), piece.end());
                                                   return true;
                                               });
        EXPECT_EQ(outcome, Transfer::Complete) << c.what;
        EXPECT_EQ(body.size(), slowBody().size()) << c.what;
        EXPECT_TRUE(body == slowBody()) << c.what;
    }
}

// Catches a TLS error that is ignored: the same server, once its certificate is not trusted,
// gives nothing.
TEST_F(NetworkTest, AnUntrustedCertificateFails) {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> trusted = config.caCertificates();
    config.setCaCertificates(site->systemAuthorities());
    QSslConfiguration::setDefaultConfiguration(config);
    const auto [ok, body] = fetch(base + "Lastversion.txt");
    config.setCaCertificates(trusted);
    QSslConfiguration::setDefaultConfiguration(config);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(body.empty());
}

bool sslLoaded() {
    return dl_iterate_phdr(
               [](dl_phdr_info* info, std::size_t, void*) {
                   return std::string(info->dlpi_name).find("/libssl.so") != std::string::npos ? 1
                                                                                               : 0;
               },
               nullptr) != 0;
}

// Catches the TLS stack loaded, megabytes that stay resident, for a name that has no address,
// as every name has on a computer without a network.
TEST(NameLookup, AnUnknownNameFailsWithoutLoadingTls) {
    if (sslLoaded()) GTEST_SKIP() << "an earlier test in this process loaded TLS";
    QtNetwork network;
    EXPECT_FALSE(network.get("https://coilix.invalid/Lastversion.txt", "coilix",
                             [](std::span<const std::uint8_t>) {}));
    EXPECT_FALSE(sslLoaded());
}

}  // namespace
}  // namespace coilix
