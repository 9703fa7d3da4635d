#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace coilix {

// HTTPS requests of the online functions. Certificates are checked against the system's
// authorities; any TLS error fails the request. Safe to call from any thread; a call blocks its
// thread until the request has finished.
class Network {
  public:
    virtual ~Network() = default;
    // Fetches `url`, handing each piece of the body to `onData` as it arrives. Returns true when
    // the server answered with a success status (after redirects) and the whole body arrived;
    // an error status, a refused connection or a broken transfer give false.
    virtual bool get(const std::string& url, const std::string& agent,
                     const std::function<void(std::span<const std::uint8_t>)>& onData) = 0;
    // Ends the requests under way, which fail, and fails every later one: the program is ending.
    // Safe to call from any thread.
    virtual void cancel() = 0;
};

// The addresses of the online functions: built in when the program is configured, each
// replaceable when it starts by an environment variable. An empty address turns its function
// off: nothing is sent there.
struct OnlineAddresses {
    std::string update;    // the update site's folder, ending in "/"
    std::string feedback;  // the web form's submission address
    std::string wiki;      // the encyclopedia article on the snake game
    std::string site;      // the maker's site

    // The built-in addresses, each overridden by COILIX_UPDATE_URL, COILIX_FEEDBACK_URL,
    // COILIX_WIKI_URL or COILIX_SITE_URL when that is set (also when set to nothing).
    static OnlineAddresses fromEnvironment();
};

}  // namespace coilix
