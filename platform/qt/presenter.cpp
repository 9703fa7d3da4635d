#include "platform/qt/presenter.h"

#include <cmath>
#include <cstring>

namespace coilix {

namespace {

// Cells of the field are 10 logical pixels; comparing in cells matches what a tick changes.
constexpr int kCell = 10;

}  // namespace

void Presenter::restart() {
    const QImage& image = canvas_.image();
    shown_ = QImage(image.size(), image.format());
    shown_.fill(Qt::black);  // differs from every drawn pixel: the first picture is shown whole
    changes_.reserve(64);
}

const std::vector<QRect>& Presenter::changes() {
    changes_.clear();
    const QRect touched = canvas_.takeTouched();
    const QImage& image = canvas_.image();
    if (shown_.size() != image.size() || shown_.format() != image.format()) restart();
    if (touched.isEmpty()) return changes_;

    const qreal ratio = canvas_.ratio();
    const int cell = static_cast<int>(std::ceil(kCell * ratio));  // a cell in device pixels
    // The touched area in device pixels, widened to whole cells.
    const int left = static_cast<int>(std::floor(touched.left() * ratio)) / cell * cell;
    const int top = static_cast<int>(std::floor(touched.top() * ratio)) / cell * cell;
    const int right =
        std::min(image.width(), static_cast<int>(std::ceil((touched.right() + 1) * ratio)));
    const int bottom =
        std::min(image.height(), static_cast<int>(std::ceil((touched.bottom() + 1) * ratio)));

    auto differs = [&](int x0, int y0, int x1, int y1) {
        const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
        for (int y = y0; y < y1; ++y) {
            if (std::memcmp(image.constScanLine(y) + x0 * 4, shown_.constScanLine(y) + x0 * 4,
                            bytes) != 0) {
                return true;
            }
        }
        return false;
    };
    auto take = [&](int x0, int y0, int x1, int y1) {
        const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
        for (int y = y0; y < y1; ++y) {
            std::memcpy(shown_.scanLine(y) + x0 * 4, image.constScanLine(y) + x0 * 4, bytes);
        }
        // Back to logical pixels, rounded outwards.
        const int lx0 = static_cast<int>(std::floor(x0 / ratio));
        const int ly0 = static_cast<int>(std::floor(y0 / ratio));
        const int lx1 = static_cast<int>(std::ceil(x1 / ratio));
        const int ly1 = static_cast<int>(std::ceil(y1 / ratio));
        changes_.push_back(QRect(lx0, ly0, lx1 - lx0, ly1 - ly0));
    };

    for (int y0 = top; y0 < bottom; y0 += cell) {
        const int y1 = std::min(bottom, y0 + cell);
        // Most rows of cells are unchanged: one comparison of the whole band tells.
        if (!differs(left, y0, right, y1)) continue;
        int runStart = -1;
        for (int x0 = left; x0 < right; x0 += cell) {
            const int x1 = std::min(right, x0 + cell);
            if (differs(x0, y0, x1, y1)) {
                if (runStart < 0) runStart = x0;
            } else if (runStart >= 0) {
                take(runStart, y0, x0, y1);
                runStart = -1;
            }
        }
        if (runStart >= 0) take(runStart, y0, right, y1);
    }
    return changes_;
}

}  // namespace coilix
