#pragma once

#include <QImage>

namespace coilix {

// A pixel's colour, without its alpha.
inline QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

}  // namespace coilix
