#include "platform/qt/qt_network.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace coilix {

namespace {

// A server that stops answering does not hold the request for ever.
constexpr int kTransferTimeoutMs = 30000;
// The most of a body held in memory at a time.
constexpr qint64 kReadBufferSize = 64 * 1024;

}  // namespace

int QtNetwork::totalTimeMs(std::size_t limit) const {
    constexpr std::size_t kMaxMs = 6 * 60 * 60 * 1000;
    const auto base = static_cast<std::size_t>(baseTimeMs_);
    if (limit == Network::kNoLimit) return static_cast<int>(2 * base);
    return static_cast<int>(std::min(kMaxMs, base + limit / 32));
}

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

Transfer QtNetwork::fetch(const std::string& url, const std::string& agent, std::size_t limit,
                          const Receiver& onData) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.isRelative()) return Transfer::Failed;
    if (!nameFound(address)) return Transfer::Failed;
    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(agent));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Qt Network reads no further ahead of the receiver than this.
    reply->setReadBufferSize(kReadBufferSize);
    {
        const std::lock_guard lock(lock_);
        if (cancelled_) return Transfer::Failed;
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

    BodyLimit body(limit, onData);
    bool headersSeen = false;
    // The headers decide first: an error status or an announced length over the limit end the
    // transfer before any of its body is taken.
    auto headers = [&] {
        if (headersSeen) return !body.aborted();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int code = status.toInt();
        // No status yet, or a redirect that is being followed.
        if (!status.isValid() || (code >= 300 && code < 400)) return true;
        headersSeen = true;
        if (code < 200 || code >= 300) {
            body.refuse();
            return false;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        return !length.isValid() || body.announced(length.toLongLong());
    };
    auto takeAvailable = [&] {
        if (body.aborted() || !headers()) return false;
        while (reply->bytesAvailable() > 0) {
            const QByteArray piece = reply->read(kReadBufferSize);
            if (!body.take(std::span(reinterpret_cast<const std::uint8_t*>(piece.constData()),
                                     static_cast<std::size_t>(piece.size())))) {
                return false;
            }
        }
        return true;
    };
    QEventLoop loop;
    // Aborted once, after the signal that decided it: nothing more is handed on meanwhile, and
    // the capped read buffer stops the socket being read.
    bool abortAsked = false;
    auto abortOnce = [&] {
        if (abortAsked) return;
        abortAsked = true;
        QNetworkReply* const pending = reply.get();
        QMetaObject::invokeMethod(
            pending,
            [pending] {
                if (!pending->isFinished()) pending->abort();
            },
            Qt::QueuedConnection);
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, [&] {
        if (!headers()) abortOnce();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
        if (!takeAvailable()) abortOnce();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A slow stream without end is ended too: the whole transfer has a time limit that allows
    // for the bytes it may bring.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    deadline.start(totalTimeMs(limit));
    if (!reply->isFinished()) loop.exec();
    deadline.stop();
    if (reply->error() == QNetworkReply::NoError && !body.aborted() && reply->isOpen()) {
        takeAvailable();
    }
    const bool success = reply->error() == QNetworkReply::NoError && headersSeen && !body.aborted();
    return body.outcome(success);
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
