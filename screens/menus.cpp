/*
 * Paints the menus, the confirmations, the short messages and the corner tabs, and reports where
 * the tabs can be clicked. Boxes and tabs take their coordinates from the layout functions, and
 * the texts come from the surface in the current language. A painter usually clears, draws boxes,
 * then puts labels over them. Helpers change the canvas's font size and pen width, so each step
 * sets what it needs, and text is measured only after its font size is set.
 */
#include "screens/menus.h"

#include "core/arith.h"

namespace coilix {

// Rows must be 1 to 4. The thick pen is left in place, so each caller sets the width back to 1
// when its boxes are done.
void MenuScreens::menuBoxes(std::initializer_list<int> rows) {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    canvas.setPenWidth(layout::menuPenWidth(h));
    for (int row : rows) {
        const Rect box = layout::menuBox(row, w, h);
        canvas.roundRect(box.left, box.top, box.right, box.bottom, layout::menuCorner(h),
                         layout::menuCorner(h));
    }
}

void MenuScreens::paintMainMenu() {
    const int h = surface_.height();
    setNormalCursor();
    surface_.clear();
    surface_.title(line::Menu);
    surface_.canvas.setFontSize(roundDiv(h, 15));
    menuBoxes({1, 2, 3, 4});
    // In row order from the top, so labels[0] belongs to the box of row 1.
    const int labels[] = {line::Game, line::Results, line::Programme, line::Exit};
    for (int row = 1; row <= 4; ++row)
        surface_.centred(labels[row - 1], layout::menuLabelTop(row, h));
    surface_.canvas.setPenWidth(1);
}

void MenuScreens::paintGameMenu() {
    const int h = surface_.height();
    setNormalCursor();
    surface_.clear();
    surface_.title(line::Game);
    surface_.canvas.setFontSize(roundDiv(h, 17));
    // Two entries take the middle rows 2 and 3, leaving rows 1 and 4 empty.
    menuBoxes({2, 3});
    surface_.centred(line::NewGame, layout::menuLabelTop(2, h));
    surface_.centred(line::LoadGame, layout::menuLabelTop(3, h));
    surface_.canvas.setPenWidth(1);
    // This menu draws its own MENU tab; the main, results and programme menus do not.
    paintMenuTab();
}

void MenuScreens::paintResultsMenu() {
    Canvas& canvas = surface_.canvas;
    const int h = surface_.height();
    setNormalCursor();
    surface_.clear();
    surface_.title(line::Results);
    canvas.setFontSize(roundDiv(h, 15));
    menuBoxes({1, 2, 3});
    surface_.centred(line::Statistics, layout::menuLabelTop(1, h));
    surface_.centred(line::Highscores, layout::menuLabelTop(2, h));
    // The longest label: two points smaller, and transparent so the box outline stays visible.
    canvas.setFontSize(canvas.fontSize() - 2);
    canvas.setBrushClear();
    surface_.centred(line::Achievements, layout::menuLabelTop(3, h));
    canvas.setFontSize(canvas.fontSize() + 2);
    // A white brush is what the other labels and boxes are drawn with, so the clear one must not
    // outlast this label.
    canvas.setBrushColor(kWhite);
    canvas.setPenWidth(1);
}

void MenuScreens::paintProgrammeMenu() {
    const int h = surface_.height();
    setNormalCursor();
    surface_.clear();
    surface_.title(line::Programme);
    surface_.canvas.setFontSize(roundDiv(h, 15));
    menuBoxes({1, 2, 3});
    surface_.centred(line::Help, layout::menuLabelTop(1, h));
    surface_.centred(line::Settings, layout::menuLabelTop(2, h));
    surface_.centred(line::About, layout::menuLabelTop(3, h));
    // This comes before the tabs because their outlines use the pen width in force, and
    // menuBoxes() left it at h / 100.
    surface_.canvas.setPenWidth(1);
    paintReportTab();
    paintRateTab();
}

// Draws only the outlines; yesNoTexts() must come afterwards so that its words lie on top of the
// boxes. The pen is back at width 1 on return, ready for the tab that follows.
void MenuScreens::yesNoBoxes() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    canvas.setPenWidth(layout::confirmPenWidth(h));
    for (const Rect& box : {layout::yesBox(w, h), layout::noBox(w, h)}) {
        canvas.roundRect(box.left, box.top, box.right, box.bottom, layout::confirmCorner(h),
                         layout::confirmCorner(h));
    }
    canvas.setPenWidth(1);
}

void MenuScreens::yesNoTexts() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    // The size must be set before the measuring below, since the words are centred by their width
    // and height in this font.
    canvas.setFontSize(layout::confirmFontSize(h));
    const std::string& yes = surface_.text(line::Yes);
    const Point yesAt = layout::yesTextAt(w, h, canvas.textWidth(yes), canvas.textHeight(yes));
    canvas.textOut(yesAt.x, yesAt.y, yes);
    const std::string& no = surface_.text(line::No);
    const Point noAt = layout::noTextAt(w, h, canvas.textWidth(no), canvas.textHeight(no));
    canvas.textOut(noAt.x, noAt.y, no);
}

// At h = 600 the question stands at 150, the warning at 200 and the boxes from 300 to 360. Each
// text sets its own font size first, as yesNoTexts() and paintMenuTab() do for theirs.
void MenuScreens::paintNewGameQuestion() {
    const int h = surface_.height();
    surface_.clear();
    yesNoBoxes();
    surface_.canvas.setFontSize(h / 20);
    surface_.centred(line::WantToContinue, h / 4);
    surface_.canvas.setFontSize(h / 30);
    surface_.centred(line::LoseSavedGame, h / 3);
    yesNoTexts();
    paintMenuTab();
}

void MenuScreens::paintExitQuestion() {
    const int h = surface_.height();
    surface_.clear();
    yesNoBoxes();
    surface_.canvas.setFontSize(h / 20);
    // With no second line to fit in, the question stands at h / 3, closer to the boxes.
    surface_.centred(line::ExitTitle, h / 3);
    yesNoTexts();
    paintMenuTab();
}

// The same measured width places both the outline and the text, which keeps 10 pixels from the
// tab's left side to the text at 5 and 5 at the field edge only if both use one tw. The tab font
// stays set afterwards.
void MenuScreens::paintMenuTab() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    const std::string& text = surface_.text(line::Menu);
    canvas.setFontSize(layout::tabFontSize(h));
    const int tw = canvas.textWidth(text);
    const Rect tab = layout::menuTab(w, tw, canvas.textHeight(text));
    canvas.roundRect(tab.left, tab.top, tab.right, tab.bottom, layout::tabCorner(h),
                     layout::tabCorner(h));
    const Point at = layout::menuTabTextAt(w, tw);
    canvas.textOut(at.x, at.y, text);
}

// The REPORT A BUG and SAVE GAME tabs share the lower-left corner, each with its own text.
void MenuScreens::lowerLeftTab(int textLine) {
    Canvas& canvas = surface_.canvas;
    const int h = surface_.height();
    const std::string& text = surface_.text(textLine);
    canvas.setFontSize(layout::tabFontSize(h));
    const int th = canvas.textHeight(text);
    // Both tabs are drawn past the left and bottom edges, so only the top and right sides show.
    // The width follows the text, so the two tabs can differ in size.
    const Rect tab = layout::reportTab(h, canvas.textWidth(text), th);
    canvas.roundRect(tab.left, tab.top, tab.right, tab.bottom, layout::tabCorner(h),
                     layout::tabCorner(h));
    const Point at = layout::reportTabTextAt(h, th);
    canvas.textOut(at.x, at.y, text);
}

void MenuScreens::paintReportTab() {
    lowerLeftTab(line::ReportBug);
}

void MenuScreens::paintRateTab() {
    // rateTabRegion() tests the same flag; the two must stay in step, or a tab that is not drawn
    // could be clicked.
    if (isOn(settings_.ratingSent)) return;
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    const std::string& text = surface_.text(line::Rate);
    canvas.setFontSize(layout::tabFontSize(h));
    const int tw = canvas.textWidth(text);
    const int th = canvas.textHeight(text);
    const Rect tab = layout::rateTab(w, h, tw, th);
    canvas.roundRect(tab.left, tab.top, tab.right, tab.bottom, layout::tabCorner(h),
                     layout::tabCorner(h));
    const Point at = layout::rateTabTextAt(w, h, tw, th);
    canvas.textOut(at.x, at.y, text);
}

void MenuScreens::paintNoSavedGames() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    surface_.clear();
    canvas.setFontSize(h / 30);
    const std::string& text = surface_.text(line::NoSavedGames);
    // Half the free space goes on each side: a text of 300 x 20 on a surface of 800 x 600 starts
    // at (250, 290).
    canvas.textOut((w - canvas.textWidth(text)) / 2, (h - canvas.textHeight(text)) / 2, text);
    paintMenuTab();
}

void MenuScreens::paintSaveTab() {
    lowerLeftTab(line::SaveGame);
}

// There is no clearing here, so the message is added to what is already on the screen. It sits
// flush in the corner of the full surface, not of the field that the tabs use.
void MenuScreens::paintGameSaved() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    const std::string& text = surface_.text(line::GameSaved);
    canvas.setFontSize(layout::tabFontSize(h));
    canvas.textOut(w - canvas.textWidth(text), h - canvas.textHeight(text), text);
}

void MenuScreens::paintEmptyScreen() {
    setNormalCursor();
    surface_.clear();
    paintMenuTab();
}

// The text is measured on each call instead of being remembered from painting, so the region
// follows a change of language or size. Text and font size must match those in paintMenuTab().
Rect MenuScreens::menuTabRegion() {
    const auto [tw, th] =
        surface_.measure(surface_.text(line::Menu), layout::tabFontSize(surface_.height()));
    return layout::menuTabRegion(surface_.width(), tw, th);
}

Rect MenuScreens::reportTabRegion() {
    const auto [tw, th] =
        surface_.measure(surface_.text(line::ReportBug), layout::tabFontSize(surface_.height()));
    // This is the drawn rectangle itself, overhang included. Its left side is at -10, so a click
    // in column 0 counts under the strict test.
    return layout::reportTab(surface_.height(), tw, th);
}

Rect MenuScreens::saveTabRegion() {
    const auto [tw, th] =
        surface_.measure(surface_.text(line::SaveGame), layout::tabFontSize(surface_.height()));
    // Unlike the report tab's region, this one starts at 0 and ends at the field's bottom, so
    // column 0 lies outside under the strict test.
    return layout::saveTabRegion(surface_.height(), tw, th);
}

// Callers must check for an empty result before testing a point, as there is no region once a
// rating has been sent.
std::optional<Rect> MenuScreens::rateTabRegion() {
    if (isOn(settings_.ratingSent)) return std::nullopt;
    const auto [tw, th] =
        surface_.measure(surface_.text(line::Rate), layout::tabFontSize(surface_.height()));
    return layout::rateTab(surface_.width(), surface_.height(), tw, th);
}

}  // namespace coilix
