/*
 * Draws the corner tabs and the notes of the screens, and tells where the two tabs can be pressed.
 * A tab is painted by one shared routine that measures its text and asks a pair of placement
 * functions for the box and the text's position. The region methods measure the same text in the
 * same font size, so the area that takes presses follows the language and the surface's size.
 */
#include "screens/tabs.h"

#include "text/lines.h"

namespace coilix {

void paintTab(Surface& surface, int textLine, const TabPlace& place) {
    Canvas& canvas = surface.canvas;
    const int w = surface.width();
    const int h = surface.height();
    const std::string& text = surface.text(textLine);
    // The size must be set before the text is measured, as the width and height depend on it. The
    // canvas is left in the tab font.
    canvas.setFontSize(layout::tabFontSize(h));
    const int tw = canvas.textWidth(text);
    const int th = canvas.textHeight(text);
    const Rect tab = place.box(w, h, tw, th);
    canvas.roundRect(tab.left, tab.top, tab.right, tab.bottom, layout::tabCorner(h),
                     layout::tabCorner(h));
    const Point at = place.textAt(w, h, tw, th);
    canvas.textOut(at.x, at.y, text);
}

void Tabs::paintMenuTab() {
    // The lambdas capture nothing, which lets them convert to the plain function pointers of
    // TabPlace; whatever a placement needs must come through its four parameters.
    paintTab(surface_, line::Menu,
             {[](int w, int, int tw, int th) { return layout::menuTab(w, tw, th); },
              [](int w, int, int tw, int) { return layout::menuTabTextAt(w, tw); }});
}

void paintLowerLeftTab(Surface& surface, int textLine) {
    paintTab(surface, textLine,
             {[](int, int h, int tw, int th) { return layout::reportTab(h, tw, th); },
              [](int, int h, int, int th) { return layout::reportTabTextAt(h, th); }});
}

void Tabs::paintSaveTab() {
    paintLowerLeftTab(surface_, line::SaveGame);
}

void Tabs::paintGameSaved() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    const std::string& text = surface_.text(line::GameSaved);
    canvas.setFontSize(layout::tabFontSize(h));
    // Taking the text's size from the surface's puts its last column and row against the right and
    // bottom edges.
    canvas.textOut(w - canvas.textWidth(text), h - canvas.textHeight(text), text);
}

void Tabs::paintReminderLine() {
    Canvas& canvas = surface_.canvas;
    const int w = canvas.width();
    const int fieldHeight = layout::fieldHeight(canvas.height());
    canvas.setFontSize(canvas.height() / 40);
    canvas.setFontColor(kRed);
    canvas.setBrushColor(kBlack);
    const std::string& text = surface_.text(line::PauseReminder);
    // The text is centred across the surface and its bottom rests on the field's lower edge, not
    // on that of the surface.
    canvas.textOut((w - canvas.textWidth(text)) / 2, fieldHeight - canvas.textHeight(text), text);
    // Black text and a white brush are what other drawing here counts on, so both go back; the
    // font size is left changed.
    canvas.setFontColor(kBlack);
    canvas.setBrushColor(kWhite);
}

Rect Tabs::menuTabRegion() {
    // The measuring leaves the canvas's font size alone, so a region can be asked for between two
    // drawings.
    const auto [tw, th] =
        surface_.measure(surface_.text(line::Menu), layout::tabFontSize(surface_.height()));
    return layout::menuTabRegion(surface_.width(), tw, th);
}

Rect Tabs::saveTabRegion() {
    const auto [tw, th] =
        surface_.measure(surface_.text(line::SaveGame), layout::tabFontSize(surface_.height()));
    return layout::saveTabRegion(surface_.height(), tw, th);
}

}  // namespace coilix
