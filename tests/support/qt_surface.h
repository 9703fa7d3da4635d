#pragma once

// The real Qt canvas on an image of its own, for TwinGames in the Qt tests.

#include <QImage>
#include <cstring>
#include <string>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_resources.h"

namespace coilix::testing {

struct QtSurface {
    using Resources = QtResources;
    QtSurface(int width, int height, double ratio)
        : image(blank(width, height, ratio)), canvas(image) {}

    // Where two pictures first differ, in device pixels; empty when they are the same bytes.
    std::string difference(const QtSurface& other) const {
        const QImage& a = image;
        const QImage& b = other.image;
        if (a.size() != b.size()) return "the pictures have different sizes";
        for (int y = 0; y < a.height(); ++y) {
            const uchar* rowA = a.constScanLine(y);
            const uchar* rowB = b.constScanLine(y);
            if (std::memcmp(rowA, rowB, static_cast<std::size_t>(a.width()) * 4) == 0) continue;
            int x = 0;
            while (std::memcmp(rowA + 4 * x, rowB + 4 * x, 4) == 0) ++x;
            return "device pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
        }
        return {};
    }

    QImage image;
    QtCanvas canvas;

  private:
    static QImage blank(int width, int height, double ratio) {
        QImage picture(static_cast<int>(width * ratio), static_cast<int>(height * ratio),
                       QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::white);
        return picture;
    }
};

}  // namespace coilix::testing
