/*
 * Plays the desktop's bell through libcanberra, and falls back to Qt's beep when there is no
 * context or the play call reports an error.
 */
#include "platform/qt/qt_sound.h"

#include <canberra.h>

#include <QApplication>

namespace coilix {

QtSound::QtSound() {
    if (ca_context_create(&context_) != CA_SUCCESS) context_ = nullptr;
}

QtSound::~QtSound() {
    if (context_ != nullptr) ca_context_destroy(context_);
}

void QtSound::beep() {
    if (context_ != nullptr &&
        ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Coilix",
                        nullptr) == CA_SUCCESS) {
        return;
    }
    QApplication::beep();
}

}  // namespace coilix
