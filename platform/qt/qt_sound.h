#pragma once

#include "platform/services.h"

struct ca_context;

namespace coilix {

// The desktop's bell from its sound theme; Qt's beep where no sound theme can play.
class QtSound final : public Sound {
  public:
    QtSound();
    ~QtSound() override;
    QtSound(const QtSound&) = delete;
    QtSound& operator=(const QtSound&) = delete;
    void beep() override;

  private:
    ca_context* context_ = nullptr;
};

}  // namespace coilix
