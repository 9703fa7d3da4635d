#include "platform/qt/presenter.h"

#include <cmath>
#include <cstring>

namespace coilix {

void Presenter::restart() {
    const QImage& image = canvas_.image();
    shown_ = QImage(image.size(), image.format());
    shown_.fill(Qt::black);  // differs from every drawn pixel: the first picture is shown whole
    shownWhite_.assign(canvas_.cellStates().size(), 0);
    changes_.reserve(64);
}

const std::vector<QRect>& Presenter::changes() {
    changes_.clear();
    const QImage& image = canvas_.image();
    const bool drawn = !canvas_.takeTouched().isEmpty();
    if (shown_.size() != image.size() || shown_.format() != image.format() ||
        shownWhite_.size() != canvas_.cellStates().size()) {
        restart();
    }
    if (!drawn) return changes_;

    const qreal ratio = canvas_.ratio();
    const int columns = canvas_.cellColumns();
    const int rows = canvas_.cellRows();
    const std::vector<std::uint8_t>& states = canvas_.cellStates();
    // A cell's device pixels: from its logical corner, rounded down, to the next cell's.
    auto edge = [ratio](int cell, int limit) {
        return std::min(limit, static_cast<int>(std::floor(cell * QtCanvas::kCellSize * ratio)));
    };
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

    columnEdges_.resize(static_cast<std::size_t>(columns) + 1);
    for (int column = 0; column <= columns; ++column)
        columnEdges_[column] = edge(column, image.width());

    for (int row = 0; row < rows; ++row) {
        const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns);
        const std::uint8_t* state = states.data() + at;
        std::uint8_t* white = shownWhite_.data() + at;
        const int y0 = edge(row, image.height());
        const int y1 = edge(row + 1, image.height());
        int runStart = -1;  // the column where a run of changed cells starts
        for (int column = 0; column < columns; ++column) {
            bool changed = false;
            if (state[column] != QtCanvas::Untouched) {
                const bool whitened = state[column] == QtCanvas::Whitened;
                if (!(whitened && white[column] != 0)) {
                    changed = differs(columnEdges_[column], y0, columnEdges_[column + 1], y1);
                }
                white[column] = whitened ? 1 : 0;
            }
            if (changed && runStart < 0) runStart = column;
            if (!changed && runStart >= 0) {
                take(columnEdges_[runStart], y0, columnEdges_[column], y1);
                runStart = -1;
            }
        }
        if (runStart >= 0) take(columnEdges_[runStart], y0, columnEdges_[columns], y1);
    }
    canvas_.presented();
    return changes_;
}

}  // namespace coilix
