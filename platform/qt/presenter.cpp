#include "platform/qt/presenter.h"

#include <cmath>
#include <cstring>

namespace coilix {

namespace {

// No cell's hash: a cell marked so always counts as changed.
constexpr std::uint64_t kUnknown = 0;

}  // namespace

void Presenter::restart() {
    shownSize_ = canvas_.image().size();
    shownHash_.assign(canvas_.cellStates().size(), kUnknown);
    shownWhite_.assign(canvas_.cellStates().size(), 0);
    changes_.reserve(64);
}

// Each step below is a bijection of the running value for a given word, so a cell that differs
// in one word always hashes differently; other changes collide with a chance of 2^-64.
std::uint64_t Presenter::cellHash(int x0, int y0, int x1, int y1) const {
    const QImage& image = canvas_.image();
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
    std::uint64_t hash = 0x243F6A8885A308D3ull;
    auto mix = [&hash](std::uint64_t word) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    };
    for (int y = y0; y < y1; ++y) {
        const uchar* row = image.constScanLine(y) + static_cast<std::size_t>(x0) * 4;
        std::size_t at = 0;
        for (; at + 8 <= bytes; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, row + at, 8);
            mix(word);
        }
        if (at < bytes) {  // an odd pixel: one 32-bit word
            std::uint32_t word;
            std::memcpy(&word, row + at, 4);
            mix(word);
        }
    }
    return hash == kUnknown ? 1 : hash;
}

const std::vector<QRect>& Presenter::changes() {
    changes_.clear();
    const QImage& image = canvas_.image();
    const bool drawn = !canvas_.takeTouched().isEmpty();
    if (shownSize_ != image.size() || shownHash_.size() != canvas_.cellStates().size()) {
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
    auto take = [&](int x0, int y0, int x1, int y1) {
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
        std::uint64_t* shown = shownHash_.data() + at;
        const int y0 = edge(row, image.height());
        const int y1 = edge(row + 1, image.height());
        int runStart = -1;  // the column where a run of changed cells starts
        for (int column = 0; column < columns; ++column) {
            bool changed = false;
            if (state[column] != QtCanvas::Untouched) {
                const bool whitened = state[column] == QtCanvas::Whitened;
                if (!(whitened && white[column] != 0)) {
                    const std::uint64_t hash =
                        cellHash(columnEdges_[column], y0, columnEdges_[column + 1], y1);
                    changed = hash != shown[column];
                    shown[column] = hash;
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
