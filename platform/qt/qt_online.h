#pragma once

#include <functional>

#include "platform/online.h"
#include "platform/qt/qt_timer.h"

namespace coilix {

// Posts tasks to the application's event loop; each runs through the dispatcher as any handler.
class QtUiThread final : public UiThread {
  public:
    explicit QtUiThread(Dispatcher dispatch) : dispatch_(std::move(dispatch)) {}
    void post(std::function<void()> task) override;

  private:
    Dispatcher dispatch_;
};

class QtProgramHost final : public ProgramHost {
  public:
    // Takes the program's path now: once the file is renamed the system reports the new name.
    QtProgramHost();
    std::filesystem::path ownFile() const override { return ownFile_; }
    bool canReplaceOwnFile() const override;
    // The new version takes the data folder over at its start: `beforeStart` lets it go.
    bool start(const std::filesystem::path& file) override;
    void setBeforeStart(std::function<void()> beforeStart) {
        beforeStart_ = std::move(beforeStart);
    }
    std::string localAddress() const override;
    Size screenSize() const override;
    void openUrl(const std::string& url) override;

  private:
    std::filesystem::path ownFile_;
    std::function<void()> beforeStart_;
};

}  // namespace coilix
