#include "platform/qt/qt_network.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>

namespace coilix {

namespace {

// A server that stops answering does not hold the request for ever.
constexpr int kTransferTimeoutMs = 30000;

}  // namespace

// Whether the host's name has an address, asked before the request. A request for https loads
// and starts the TLS stack before it looks the name up, and its libraries stay resident for the
// rest of the run (some megabytes): on a computer without a network that is paid for nothing.
// Through a proxy the proxy looks the name up, so there the request goes ahead.
bool QtNetwork::nameFound(const QUrl& address) {
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(address));
    if (!proxies.isEmpty() && proxies.first().type() != QNetworkProxy::NoProxy) return true;

    QEventLoop loop;
    {
        const std::lock_guard lock(lock_);
        if (cancelled_) return false;
        lookingUp_.insert(&loop);
    }
    bool found = false;
    QObject context;
    const int id = QHostInfo::lookupHost(address.host(), &context, [&](const QHostInfo& info) {
        found = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
        loop.quit();
    });
    loop.exec();  // ends with the answer, or early when the requests are cancelled
    QHostInfo::abortHostLookup(id);
    const std::lock_guard lock(lock_);
    lookingUp_.erase(&loop);
    return found && !cancelled_;
}

bool QtNetwork::get(const std::string& url, const std::string& agent,
                    const std::function<void(std::span<const std::uint8_t>)>& onData) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.isRelative()) return false;
    if (!nameFound(address)) return false;
    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(agent));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    {
        const std::lock_guard lock(lock_);
        if (cancelled_) return false;
        underWay_.insert(reply.get());
    }
    struct Forget {
        QtNetwork& network;
        QNetworkReply* reply;
        ~Forget() {
            const std::lock_guard lock(network.lock_);
            network.underWay_.erase(reply);
        }
    } forget{*this, reply.get()};
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
        const QByteArray piece = reply->readAll();
        onData(std::span(reinterpret_cast<const std::uint8_t*>(piece.constData()),
                         static_cast<std::size_t>(piece.size())));
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
    if (!rest.isEmpty()) {
        onData(std::span(reinterpret_cast<const std::uint8_t*>(rest.constData()),
                         static_cast<std::size_t>(rest.size())));
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

void QtNetwork::cancel() {
    const std::lock_guard lock(lock_);
    cancelled_ = true;
    // Each reply is aborted by its own thread's event loop, which the request is waiting in.
    for (QNetworkReply* reply : underWay_) {
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }
    for (QEventLoop* loop : lookingUp_) {
        QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
    }
}

}  // namespace coilix
