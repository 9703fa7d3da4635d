#include "app/window_mode.h"

#include <algorithm>

namespace coilix {

namespace {

constexpr int kNormalSize = 600;
// A surface smaller than this has no room for the screens; a window system that offers less is
// not taken at its word.
constexpr int kSmallestSurface = 100;

int wholeCells(int pixels) {
    return std::max(kSmallestSurface, 10 * (pixels / 10));
}

}  // namespace

void WindowMode::apply(WindowShape shape) {
    if (shape == WindowShape::FullScreen) {
        const Size client = c_.window.maximise();
        c_.canvas.resize(wholeCells(client.width), wholeCells(client.height));
    } else {
        c_.window.pinClientSize(kNormalSize, kNormalSize);
        c_.canvas.resize(kNormalSize, kNormalSize);
    }
    shape_ = shape;
    c_.fitField();
}

void WindowMode::resize(int width, int height) {
    if (shape_ != WindowShape::FullScreen) return;
    const int w = wholeCells(width);
    const int h = wholeCells(height);
    if (w == c_.canvas.width() && h == c_.canvas.height()) return;
    c_.canvas.resize(w, h);
    c_.fitField();
    c_.repaintScreen();
}

}  // namespace coilix
