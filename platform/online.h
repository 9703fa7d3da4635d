#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/network.h"

namespace coilix {

// Hands work from another thread to the user-interface thread.
class UiThread {
  public:
    virtual ~UiThread() = default;
    // Runs `task` on the user-interface thread soon, as an event handler. Safe to call from any
    // thread; a task posted while the program ends is dropped.
    virtual void post(std::function<void()> task) = 0;
};

// The running program and the system around it, as the update and the reports see them.
class ProgramHost {
  public:
    virtual ~ProgramHost() = default;
    // The full path of the running program's file.
    virtual std::filesystem::path ownFile() const = 0;
    // Whether the running program may replace its own file with a new version: it and its
    // folder are writable, and it is not a program under /usr that a package manager or the
    // administrator installed.
    virtual bool canReplaceOwnFile() const = 0;
    // Starts the program in `file` as a process of its own. Returns whether it started.
    virtual bool start(const std::filesystem::path& file) = 0;
    // The local host's IPv4 address in dotted decimal, or "".
    virtual std::string localAddress() const = 0;
    // The screen's size in pixels.
    virtual Size screenSize() const = 0;
    // Opens a web address in the default browser, without waiting; nothing when none opens it.
    virtual void openUrl(const std::string& url) = 0;
};

// What the online functions take from their surroundings.
struct Online {
    Network& network;
    UiThread& ui;
    ProgramHost& host;
    OnlineAddresses addresses;
    // The minisign public key (its base64 line) whose signature a new version must carry.
    std::string updateKey;
};

}  // namespace coilix
