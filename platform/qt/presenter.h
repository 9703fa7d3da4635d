#pragma once

#include <QImage>
#include <QRect>
#include <vector>

#include "platform/qt/qt_canvas.h"

namespace coilix {

// Finds what the window must be shown after the program has drawn: within the area the canvas
// touched, the cells whose pixels differ from the picture last shown. A tick clears and redraws
// the whole field, yet only the cells the snake and the food left or entered differ, and only
// those reach the window system.
class Presenter {
  public:
    explicit Presenter(QtCanvas& canvas) : canvas_(canvas) {}

    // The changed parts in logical coordinates, each a run of cells in one row of cells; empty
    // when nothing changed. The picture last shown takes the changes.
    const std::vector<QRect>& changes();

  private:
    void restart();

    QtCanvas& canvas_;
    QImage shown_;  // the picture as the window has it, in device pixels
    std::vector<QRect> changes_;
};

}  // namespace coilix
