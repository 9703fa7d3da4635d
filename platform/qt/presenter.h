#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

#include "platform/qt/qt_canvas.h"

namespace coilix {

// Finds what the window must be shown after the program has drawn: the cells of the surface
// whose pixels differ from the picture last shown. A tick clears and redraws the whole field,
// yet only the cells the snake and the food left or entered differ, and only those reach the
// window system. Cells the canvas reports untouched are not looked at, nor are cells that were
// white when last shown and have only been filled with white since.
//
// The picture last shown is kept as a 64-bit hash of each cell rather than as a copy of the
// surface, which would cost as much memory as the surface itself.
class Presenter {
  public:
    explicit Presenter(QtCanvas& canvas) : canvas_(canvas) {}

    // The changed parts in logical coordinates, each a run of cells in one row of cells; empty
    // when nothing changed. The picture last shown takes the changes.
    const std::vector<QRect>& changes();

  private:
    void restart();
    std::uint64_t cellHash(int x0, int y0, int x1, int y1) const;

    QtCanvas& canvas_;
    QSize shownSize_;                       // the surface's device size when last shown
    std::vector<std::uint64_t> shownHash_;  // each shown cell's hash; kUnknown before it is shown
    std::vector<std::uint8_t> shownWhite_;  // 1 where the shown cell is known to be all white
    std::vector<QRect> changes_;
    std::vector<int> columnEdges_;  // device x of each cell's left edge, and the image's width
};

}  // namespace coilix
