#pragma once

#include <functional>
#include <utility>

#include "platform/canvas.h"
#include "platform/window.h"

namespace coilix {

// Everything the window's shape touches.
struct WindowModeContext {
    Window& window;
    Canvas& canvas;
    // The field takes the surface's new size.
    std::function<void()> fitField;
    // Draws the screen on view anew, at the surface's new size.
    std::function<void()> repaintScreen;
};

// The window's two shapes: the fixed 600 x 600 window and full screen.
class WindowMode {
  public:
    explicit WindowMode(WindowModeContext context) : c_(std::move(context)) {}

    // Puts the window into the normal (0) or the full-screen (1) shape and sizes the surface for
    // it; the caller repaints.
    void apply(int mode);
    // The window system gave the window another client area: in full screen the surface follows
    // it in whole cells, and the screen on view is drawn anew.
    void resize(int width, int height);

  private:
    WindowModeContext c_;
    int mode_ = 0;
};

}  // namespace coilix
