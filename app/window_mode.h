#pragma once

#include <functional>
#include <utility>

#include "platform/canvas.h"
#include "platform/window.h"
#include "settings/settings_record.h"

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
enum class WindowShape { Normal, FullScreen };

// The shape the settings ask for: full screen when their "Full screen" flag is on.
inline WindowShape shapeOf(const TSettings& settings) {
    return isOn(settings.fullScreen) ? WindowShape::FullScreen : WindowShape::Normal;
}

// Puts the window into its shape and keeps the surface fitted to it.
class WindowMode {
  public:
    explicit WindowMode(WindowModeContext context) : c_(std::move(context)) {}

    // Puts the window into the shape and sizes the surface for it; the caller repaints.
    void apply(WindowShape shape);
    // The window system gave the window another client area: in full screen the surface follows
    // it in whole cells, and the screen on view is drawn anew.
    void resize(int width, int height);

  private:
    WindowModeContext c_;
    WindowShape shape_ = WindowShape::Normal;
};

}  // namespace coilix
