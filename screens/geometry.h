#pragma once

#include <cstdint>

#include "platform/canvas.h"

namespace coilix {

// A rectangle with two corners; drawing treats right and bottom as exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The hit test of every clickable region: strictly inside on all four sides, so a point on
    // the computed edge is outside.
    bool containsStrictly(int x, int y) const {
        return left < x && x < right && top < y && y < bottom;
    }
    bool operator==(const Rect&) const = default;
};

// The menu screens' layout, from the surface's size W x H. Drawing and hit tests both read these,
// so they cannot drift apart.
namespace layout {

inline int fieldWidth(int w) {
    return 10 * (w / 10);
}
inline int fieldHeight(int h) {
    return 10 * (h / 10);
}

// Screen titles: font size and top.
int titleFontSize(int h);
int titleTop(int h);

// The four rows of menu boxes, 1..4: the box and the top of its label.
Rect menuBox(int row, int w, int h);
int menuLabelTop(int row, int h);
inline int menuPenWidth(int h) {
    return h / 100;
}
inline int menuCorner(int h) {
    return h / 12;
}

// The YES and NO boxes of the confirmations.
Rect yesBox(int w, int h);
Rect noBox(int w, int h);
inline int confirmPenWidth(int h) {
    return h / 200;
}
inline int confirmCorner(int h) {
    return h / 24;
}
inline int confirmFontSize(int h) {
    return h / 20;
}
// Where a text of tw x th goes to stand centred in the YES or NO box.
Point yesTextAt(int w, int h, int tw, int th);
Point noTextAt(int w, int h, int tw, int th);

// The corner tabs, for a tab text of tw x th in the tab font.
int tabFontSize(int h);
inline int tabCorner(int h) {
    return h / 48;
}
Rect menuTab(int w, int tw, int th);
Point menuTabTextAt(int w, int tw);
// The MENU tab's live region stops at the surface's right edge and top row.
Rect menuTabRegion(int w, int tw, int th);
Rect reportTab(int h, int tw, int th);
Point reportTabTextAt(int h, int th);
// The SAVE GAME tab is drawn like the REPORT A BUG tab; its live region stops at the surface's
// left edge and at the field's bottom.
Rect saveTabRegion(int h, int tw, int th);
Rect rateTab(int w, int h, int tw, int th);
Point rateTabTextAt(int w, int h, int tw, int th);

}  // namespace layout
}  // namespace coilix
