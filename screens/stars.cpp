#include "screens/stars.h"

#include <string>

namespace coilix {

int StarStrip::cellAt(int x, int y) const {
    const int w = surface_.width();
    const int h = surface_.height();
    if (!(h / 10 < y && y < h / 10 + 100)) return 0;
    for (int k = 1; k <= 5; ++k) {
        if (w / 2 - 350 + 100 * k < x && x < w / 2 - 250 + 100 * k) return k;
    }
    return 0;
}

void StarStrip::draw(int lit) {
    const int w = surface_.width();
    const int h = surface_.height();
    // Asked for by name each time: the loader keeps what it has decoded.
    surface_.canvas.draw(w / 2 - 250, h / 10, resources_.bitmap("star" + std::to_string(lit)));
}

}  // namespace coilix
