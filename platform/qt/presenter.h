#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

#include "platform/qt/qt_canvas.h"

namespace coilix {

// Finds what the window must be shown after the program has drawn: the cells of the surface
// whose pixels differ from the picture last shown. A tick clears and redraws the whole field,
// yet only the cells the snake and the food left or entered differ, and only those reach the
// window system. Cells the canvas reports untouched are not looked at, nor are cells that were
// white when last shown and have only been filled with white since.
class Presenter {
  public:
    explicit Presenter(QtCanvas& canvas) : canvas_(canvas) {}

    // The changed parts in logical coordinates, each a run of cells in one row of cells; empty
    // when nothing changed. The picture last shown takes the changes.
    const std::vector<QRect>& changes();

  private:
    void restart();

    QtCanvas& canvas_;
    QImage shown_;                          // the picture as the window has it, in device pixels
    std::vector<std::uint8_t> shownWhite_;  // 1 where the shown cell is known to be all white
    std::vector<QRect> changes_;
    std::vector<int> columnEdges_;  // device x of each cell's left edge, and the image's width
};

}  // namespace coilix
