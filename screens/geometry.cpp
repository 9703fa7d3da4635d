/*
 * Computes the places of menu boxes, confirmation boxes and corner tabs from the surface size and,
 * for the tabs, the measured text. The functions keep no state, so a painter and a hit test that
 * pass the same values get the same result. Positions along the tabs' field edges use sizes cut
 * down to a multiple of 10.
 */
#include "screens/geometry.h"

#include "core/arith.h"

namespace coilix::layout {

namespace {

// Centres a text of tw x th in the box whose corners are Round-ed from the same fractions.
Point centredIn(std::int64_t left, std::int64_t right, std::int64_t top, std::int64_t bottom,
                int tw, int th) {
    // Half the space left over goes before the text: a text 50 wide between 100 and 250 starts at
    // 150.
    return Point{static_cast<int>((right - left - tw) / 2 + left),
                 static_cast<int>((bottom - top - th) / 2 + top)};
}

}  // namespace

int titleFontSize(int h) {
    return roundDiv(h, 12);
}
int titleTop(int h) {
    return roundDiv(h, 30);
}

Rect menuBox(int row, int w, int h) {
    // At h = 600 the boxes span 120 to 220, 240 to 340, 360 to 460 and 480 to 580. The row must be
    // 1 to 4, as it indexes both arrays.
    const int tops[] = {h / 5, (2 * h) / 5, (3 * h) / 5, (4 * h) / 5};
    const int bottoms[] = {(11 * h) / 30, (17 * h) / 30, (23 * h) / 30, (29 * h) / 30};
    return Rect{w / 6, tops[row - 1], (5 * w) / 6, bottoms[row - 1]};
}

int menuLabelTop(int row, int h) {
    // Each label starts h / 30 below its box's top, at h = 600 at 140, 260, 380 and 500.
    const int tops[] = {roundDiv(7 * h, 30), roundDiv(13 * h, 30), roundDiv(19 * h, 30),
                        roundDiv(5 * h, 6)};
    return tops[row - 1];
}

Rect yesBox(int w, int h) {
    return Rect{w / 6, h / 2, (5 * w) / 12, (3 * h) / 5};
}
Rect noBox(int w, int h) {
    return Rect{(7 * w) / 12, h / 2, (5 * w) / 6, (3 * h) / 5};
}

Point yesTextAt(int w, int h, int tw, int th) {
    // These corners are rounded while yesBox() truncates, so they can differ by a pixel: w = 100
    // gives 17 here and 16 there.
    return centredIn(roundDiv(w, 6), roundDiv(5 * w, 12), roundDiv(h, 2), roundDiv(3 * h, 5), tw,
                     th);
}

Point noTextAt(int w, int h, int tw, int th) {
    return centredIn(roundDiv(7 * w, 12), roundDiv(5 * w, 6), roundDiv(h, 2), roundDiv(3 * h, 5),
                     tw, th);
}

int tabFontSize(int h) {
    return roundDiv(h, 40);
}

Rect menuTab(int w, int tw, int th) {
    const int fw = fieldWidth(w);
    // The tab reaches past the top and the right edge, leaving only its left and bottom sides in
    // view. As w is at most fw + 9, fw + 10 is always beyond the surface.
    return Rect{fw - tw - 10, -10, fw + 10, th + 10};
}

Point menuTabTextAt(int w, int tw) {
    return Point{fieldWidth(w) - tw - 5, 5};
}

Rect menuTabRegion(int w, int tw, int th) {
    const int fw = fieldWidth(w);
    // Together with the strict hit test, row 0 and the columns from fw on do not respond.
    return Rect{fw - tw - 10, 0, fw, th + 10};
}

Rect reportTab(int h, int tw, int th) {
    const int fh = fieldHeight(h);
    return Rect{-10, fh - th - 10, tw + 10, fh + 10};
}

Point reportTabTextAt(int h, int th) {
    return Point{5, fieldHeight(h) - th - 5};
}

Rect saveTabRegion(int h, int tw, int th) {
    const int fh = fieldHeight(h);
    return Rect{0, fh - th - 10, tw + 10, fh};
}

Rect rateTab(int w, int h, int tw, int th) {
    const int fh = fieldHeight(h);
    // Horizontally this tab hangs on the full width w, not on the field width as the MENU tab
    // does; vertically it uses the field height.
    return Rect{w - tw - 10, fh - th - 10, w + 10, fh + 10};
}

Point rateTabTextAt(int w, int h, int tw, int th) {
    return Point{w - tw - 5, fieldHeight(h) - th - 5};
}

}  // namespace coilix::layout
