// HTTPS requests through Qt Network against a loopback server with a certificate made for the
// test, which only this test process trusts.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/qt_network.h"

namespace coilix {
namespace {

class NetworkTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir();
        const QString dir = folder->path();
        const int made = QProcess::execute(
            QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
             dir + QStringLiteral("/key.pem"), QStringLiteral("-out"),
             dir + QStringLiteral("/cert.pem"), QStringLiteral("-days"), QStringLiteral("1"),
             QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1")});
        ASSERT_EQ(made, 0) << "openssl could not make the test certificate";
        QDir().mkpath(dir + QStringLiteral("/site"));
        QFile file(dir + QStringLiteral("/site/Lastversion.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1.2.3.2\r\n");
        file.close();

        server = new QProcess();
        server->start(QStringLiteral("python3"),
                      {QStringLiteral(COILIX_TEST_HTTPS_SERVER), dir + QStringLiteral("/site"),
                       dir + QStringLiteral("/cert.pem"), dir + QStringLiteral("/key.pem"),
                       dir + QStringLiteral("/port")});
        const QDeadlineTimer deadline(15000);
        while (!QFile::exists(dir + QStringLiteral("/port")) && !deadline.hasExpired()) {
            QThread::msleep(20);
        }
        QFile portFile(dir + QStringLiteral("/port"));
        ASSERT_TRUE(portFile.open(QIODevice::ReadOnly)) << "the test server did not start";
        base = "https://127.0.0.1:" + portFile.readAll().toStdString() + "/";

        // Trusted by this process only, beside the system's authorities.
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        systemAuthorities = config.caCertificates();
        config.addCaCertificates(dir + QStringLiteral("/cert.pem"));
        QSslConfiguration::setDefaultConfiguration(config);
    }
    static void TearDownTestSuite() {
        if (server != nullptr) {
            server->kill();
            server->waitForFinished();
        }
        delete server;
        delete folder;
        server = nullptr;
        folder = nullptr;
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

    static inline QTemporaryDir* folder = nullptr;
    static inline QProcess* server = nullptr;
    static inline std::string base;
    static inline QList<QSslCertificate> systemAuthorities;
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

// Catches an error page, a missing file or a dead server taken for a download.
TEST_F(NetworkTest, ErrorStatusesAndDeadServersFail) {
    for (const std::string& url :
         {base + "status/500/Lastversion.txt", base + "Missing.txt",
          std::string("https://127.0.0.1:1/Lastversion.txt"), std::string("not an address")}) {
        EXPECT_FALSE(fetch(url).first) << url;
    }
}

// Catches a TLS error that is ignored: the same server, once its certificate is not trusted,
// gives nothing.
TEST_F(NetworkTest, AnUntrustedCertificateFails) {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> trusted = config.caCertificates();
    config.setCaCertificates(systemAuthorities);
    QSslConfiguration::setDefaultConfiguration(config);
    const auto [ok, body] = fetch(base + "Lastversion.txt");
    config.setCaCertificates(trusted);
    QSslConfiguration::setDefaultConfiguration(config);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(body.empty());
}

}  // namespace
}  // namespace coilix
