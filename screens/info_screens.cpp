/*
 * Draws the help and about screens and handles the one link on each. Both place their lines at
 * fractions of the surface's height, and each has one hit test that its press and its hover share,
 * so the label shows exactly where a press opens the link. The hover draws the label over the
 * painted screen and returns true only over the link.
 */
#include "screens/info_screens.h"

#include "core/arith.h"
#include "text/lines.h"

namespace coilix {

namespace {

// The maker's notice at the bottom of the about screen.
constexpr const char* kNotice = "\u00A9 Tarvelo, 2026";

// The key lines of the help screen and their tops as fractions of the surface's height, in the
// order drawn.
struct KeyLine {
    int line, numerator, denominator;
};
// The tops rise from entry to entry although the text lines do not: HelpKeys + 9 stands before
// HelpKeys + 8. At a height of 600 they land at 440 and 470.
constexpr KeyLine kKeyLines[] = {
    {line::HelpKeys, 1, 3},       {line::HelpKeys + 1, 23, 60}, {line::HelpKeys + 2, 13, 30},
    {line::HelpKeys + 3, 29, 60}, {line::HelpKeys + 4, 8, 15},  {line::HelpKeys + 5, 7, 12},
    {line::HelpKeys + 6, 19, 30}, {line::HelpKeys + 7, 41, 60}, {line::HelpKeys + 9, 11, 15},
    {line::HelpKeys + 8, 47, 60}, {line::HelpKeys + 10, 5, 6}};

}  // namespace

// The box is a tenth wider than its text and centred: a text of 200 on a surface of 800 x 600
// gives 290 to 510 across and 80 to 115 down.
Rect HelpScreen::linkBox() {
    const int w = surface_.width();
    const int h = surface_.height();
    const int t = surface_.measure(surface_.text(line::ReadWikipedia), roundDiv(h, 40)).first;
    return Rect{w / 2 - (11 * t) / 20, roundDiv(2 * h, 15), w / 2 + (11 * t) / 20, (23 * h) / 120};
}

// The band covers three text lines above 119/120 of the height and runs on to the bottom edge, at
// any x. With h = 600 and a line height of 24 it starts below y = 523.
bool AboutScreen::inBand(int, int y) {
    const int h = surface_.height();
    const int lineHeight = surface_.measure("Ag", h / 30).second;
    return y > (119 * h) / 120 - 3 * lineHeight;
}

void HelpScreen::paint() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    surface_.setNormalCursor();
    surface_.clear();
    canvas.setFontSize(roundDiv(h, 30));
    surface_.centred(line::Help, roundDiv(h, 600));
    surface_.centred(line::Description, roundDiv(h, 12));
    const Rect box = linkBox();
    canvas.setFontSize(roundDiv(h, 40));
    canvas.roundRect(box.left, box.top, box.right, box.bottom, h / 48, h / 48);
    surface_.centred(line::ReadWikipedia, roundDiv(17 * h, 120));
    canvas.setFontSize(roundDiv(h, 30));
    surface_.centred(line::Controls, roundDiv(17 * h, 60));
    canvas.setFontSize(roundDiv(h, 40));
    for (const KeyLine& k : kKeyLines) {
        canvas.textOut(w / 60, roundDiv(std::int64_t{k.numerator} * h, k.denominator),
                       surface_.text(k.line));
    }
}

void AboutScreen::paint() {
    Canvas& canvas = surface_.canvas;
    const int h = surface_.height();
    surface_.setNormalCursor();
    surface_.clear();
    canvas.setFontSize(roundDiv(h, 30));
    const struct {
        std::string text;
        int numerator, denominator;
    } lines[] = {
        {surface_.text(line::About), 1, 60},
        {surface_.text(line::AboutTitle), 1, 10},
        {surface_.text(line::Version) + version_, 3, 20},
        {surface_.text(line::Programming), 13, 60},
        {surface_.text(line::Team), 4, 15},
        {surface_.text(line::Graphics), 1, 3},
        {surface_.text(line::Team), 23, 60},
        {surface_.text(line::Testers), 9, 20},
        {surface_.text(line::Team), 1, 2},
        {surface_.text(line::Players), 11, 20},
    };
    for (const auto& l : lines) {
        canvas.textOut((surface_.width() - canvas.textWidth(l.text)) / 2,
                       roundDiv(std::int64_t{l.numerator} * h, l.denominator), l.text);
    }
    // Placed by its bottom edge, which is the line that inBand measures up from.
    canvas.textOut((surface_.width() - canvas.textWidth(kNotice)) / 2,
                   (119 * h) / 120 - canvas.textHeight(kNotice), kNotice);
}

// The text's lower left corner sits at the point. The colours go back to black on white for
// whatever is drawn next, but the font size stays at h / 50, so later drawing has to set its own,
// as both paints here do.
void paintLinkLabel(Surface& surface, int line, int x, int y) {
    Canvas& canvas = surface.canvas;
    const int h = surface.height();
    canvas.setFontSize(h / 50);
    canvas.setFontColor(kWhite);
    canvas.setBrushColor(kBlack);
    const std::string& label = surface.text(line);
    canvas.textOut(x, y - canvas.textHeight(label), label);
    canvas.setFontColor(kBlack);
    canvas.setBrushColor(kWhite);
}

Lead HelpScreen::press(int x, int y, const Situation&) {
    return linkBox().containsStrictly(x, y) ? Lead::openLink(Link::Wiki) : Lead::stay();
}

bool HelpScreen::hover(int x, int y, const Situation&) {
    if (!linkBox().containsStrictly(x, y)) return false;
    paintLinkLabel(surface_, line::OpenWikipedia, x, y);
    return true;
}

Lead AboutScreen::press(int x, int y, const Situation&) {
    return inBand(x, y) ? Lead::openLink(Link::Site, Achievement::ILoveTarvelo) : Lead::stay();
}

bool AboutScreen::hover(int x, int y, const Situation&) {
    if (!inBand(x, y)) return false;
    paintLinkLabel(surface_, line::VisitSite, x, y);
    return true;
}

}  // namespace coilix
