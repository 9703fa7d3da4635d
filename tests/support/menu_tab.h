#pragma once

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/fake/fake_platform.h"

namespace coilix::testing {

// Whether the last two drawings are the MENU tab of the 600 x 600 layout, drawn last so that
// nothing covers it: "MENU" at size 15 is 28 x 20 on the fake canvas, and the tab's box
// reaches past the top right corner.
inline ::testing::AssertionResult menuTabOnTop(const fake::FakeCanvas& canvas) {
    const std::vector<fake::DrawOp>& ops = canvas.ops;
    if (ops.size() < 2) return ::testing::AssertionFailure() << "fewer than two drawings";
    const fake::DrawOp& box = ops[ops.size() - 2];
    const fake::DrawOp& label = ops.back();
    if (box.kind != fake::DrawOp::RoundRect ||
        std::tuple{box.x, box.y, box.right, box.bottom, box.cornerWidth} !=
            std::tuple{562, -10, 610, 30, 12}) {
        return ::testing::AssertionFailure()
               << "the box before the last text is not the tab's (562, -10, 610, 30) with "
                  "corners of 12: kind "
               << box.kind << " (" << box.x << ", " << box.y << ", " << box.right << ", "
               << box.bottom << ") corners of " << box.cornerWidth;
    }
    if (label.kind != fake::DrawOp::Text || label.text != "MENU" ||
        std::tuple{label.x, label.y, label.fontSize} != std::tuple{567, 5, 15}) {
        return ::testing::AssertionFailure()
               << "the last drawing is not \"MENU\" at (567, 5) in size 15: kind " << label.kind
               << " \"" << label.text << "\" at (" << label.x << ", " << label.y << ") in size "
               << label.fontSize;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace coilix::testing
