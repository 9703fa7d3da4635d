#pragma once

// A loopback HTTPS server over a folder, with a certificate made for the test that only this
// test process trusts.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace coilix::testing {

class LoopbackSite {
  public:
    // Makes the certificate, starts the server over `folder()/site` and trusts the certificate.
    // Files named `slowName` are sent at about `bytesPerSecond`.
    void start(const QString& slowName = {}, int bytesPerSecond = 0) {
        const QString dir = folder_.path();
        QProcess openssl;
        openssl.setStandardOutputFile(QProcess::nullDevice());
        openssl.setStandardErrorFile(QProcess::nullDevice());
        openssl.start(
            QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
             dir + QStringLiteral("/key.pem"), QStringLiteral("-out"),
             dir + QStringLiteral("/cert.pem"), QStringLiteral("-days"), QStringLiteral("1"),
             QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1")});
        ASSERT_TRUE(openssl.waitForFinished(60000) && openssl.exitCode() == 0)
            << "openssl could not make the test certificate";
        QDir().mkpath(dir + QStringLiteral("/site"));

        QStringList arguments{QStringLiteral(COILIX_TEST_HTTPS_SERVER),
                              dir + QStringLiteral("/site"), dir + QStringLiteral("/cert.pem"),
                              dir + QStringLiteral("/key.pem"), dir + QStringLiteral("/port")};
        if (!slowName.isEmpty()) arguments << slowName << QString::number(bytesPerSecond);
        server_ = std::make_unique<QProcess>();
        server_->start(QStringLiteral("python3"), arguments);
        const QDeadlineTimer deadline(15000);
        while (!QFile::exists(dir + QStringLiteral("/port")) && !deadline.hasExpired()) {
            QThread::msleep(20);
        }
        QFile portFile(dir + QStringLiteral("/port"));
        ASSERT_TRUE(portFile.open(QIODevice::ReadOnly)) << "the test server did not start";
        base_ = "https://127.0.0.1:" + portFile.readAll().toStdString() + "/";

        // Trusted by this process only, beside the system's authorities.
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        systemAuthorities_ = config.caCertificates();
        config.addCaCertificates(dir + QStringLiteral("/cert.pem"));
        QSslConfiguration::setDefaultConfiguration(config);
    }

    ~LoopbackSite() {
        if (server_) {
            server_->kill();
            server_->waitForFinished();
        }
    }

    // The address of the served folder, ending in "/".
    const std::string& base() const { return base_; }
    // The served folder.
    std::string siteFolder() const { return folder_.path().toStdString() + "/site"; }
    // Every request's path and query so far, one a line.
    std::string requests() const {
        QFile log(folder_.path() + QStringLiteral("/site/requests.log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
    }
    // The body bytes the server could send on `path` (with its query) before the client went
    // away, waited for up to `waitMs`; nothing when the server did not stop in that time.
    std::optional<std::uint64_t> bytesSent(const std::string& path, int waitMs = 30000) const {
        const std::string prefix = path + " ";
        const QDeadlineTimer deadline(waitMs);
        do {
            QFile log(folder_.path() + QStringLiteral("/site/sent.log"));
            if (log.open(QIODevice::ReadOnly)) {
                while (!log.atEnd()) {
                    const std::string line = log.readLine().trimmed().toStdString();
                    if (line.starts_with(prefix)) return std::stoull(line.substr(prefix.size()));
                }
            }
            QThread::msleep(20);
        } while (!deadline.hasExpired());
        return std::nullopt;
    }
    const QList<QSslCertificate>& systemAuthorities() const { return systemAuthorities_; }

  private:
    QTemporaryDir folder_;
    std::unique_ptr<QProcess> server_;
    std::string base_;
    QList<QSslCertificate> systemAuthorities_;
};

}  // namespace coilix::testing
