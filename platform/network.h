#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>

namespace coilix {

// How a request ended.
enum class Transfer : std::uint8_t {
    Complete,  // a success status, and the whole body arrived within the limit
    Stopped,   // a success status; the receiver wanted no more and the transfer was aborted
    TooLong,   // a success status; the body, or the length the server announced, passed the
               // limit and the transfer was aborted
    Failed,    // an error status, no connection, a TLS error, a broken or overlong transfer
};

// HTTPS requests of the online functions. Certificates are checked against the system's
// authorities; any TLS error fails the request. Safe to call from any thread; a call blocks its
// thread until the request has finished.
class Network {
  public:
    // Hands on a piece of the body; returns whether more is wanted.
    using Receiver = std::function<bool(std::span<const std::uint8_t>)>;
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    virtual ~Network() = default;
    // Fetches `url`, handing the body to `onData` piece by piece as it arrives, and only once the
    // server has answered with a success status (after redirects). At most `limit` bytes are
    // handed on: a transfer whose announced length or body passes it is aborted at once, as is
    // one whose receiver wants no more, and one that takes longer than a time that grows with the
    // limit. Memory stays bounded whatever the server sends.
    virtual Transfer fetch(const std::string& url, const std::string& agent, std::size_t limit,
                           const Receiver& onData) = 0;
    // A request whose whole body is wanted, without a limit of its own: true for Complete.
    bool get(const std::string& url, const std::string& agent,
             const std::function<void(std::span<const std::uint8_t>)>& onData) {
        return fetch(url, agent, kNoLimit, [&](std::span<const std::uint8_t> piece) {
                   onData(piece);
                   return true;
               }) == Transfer::Complete;
    }
    // Ends the requests under way, which fail, and fails every later one: the program is ending.
    // Safe to call from any thread.
    virtual void cancel() = 0;
};

// The part of a request that every network shares: hands the body on within the limit and says
// when the transfer must be aborted.
class BodyLimit {
  public:
    BodyLimit(std::size_t limit, const Network::Receiver& onData)
        : limit_(limit), onData_(onData) {}
    // The length the server announced; false when it passes the limit.
    bool announced(std::int64_t length);
    // A piece of the body; false when the transfer must end now.
    bool take(std::span<const std::uint8_t> piece);
    // The outcome of a transfer that ended with a success status (`complete`: the server sent
    // all of it) or did not.
    Transfer outcome(bool success) const;
    // The server's answer is not to be taken (an error status): the transfer fails.
    void refuse() { outcome_ = Transfer::Failed; }
    bool aborted() const { return outcome_ != Transfer::Complete; }

  private:
    std::size_t limit_;
    const Network::Receiver& onData_;
    std::size_t received_ = 0;
    Transfer outcome_ = Transfer::Complete;
};

// The addresses of the online functions, as online/addresses.h chooses them when the program
// starts. An empty address turns its function off: nothing is sent there.
struct OnlineAddresses {
    std::string update;    // the update site's folder, ending in "/"
    std::string feedback;  // the web form's submission address
    std::string wiki;      // the encyclopedia article on the snake game
    std::string site;      // the maker's site
};

}  // namespace coilix
