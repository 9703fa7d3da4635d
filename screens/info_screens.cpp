#include "screens/info_screens.h"

#include "core/arith.h"

namespace coilix {

namespace {

namespace text {
constexpr int Help = 78, About = 80, Description = 81, ReadWikipedia = 82, Controls = 84;
constexpr int Title = 104, Version = 105, Programming = 106, Graphics = 107, Testers = 108;
constexpr int Team = 109, Players = 110;
}  // namespace text

// The maker's notice at the bottom of the about screen.
constexpr const char* kNotice = "\u00A9 Tarvelo, 2026";

// The key lines of the help screen and their tops as fractions of H, in the order drawn.
struct KeyLine {
    int line, numerator, denominator;
};
constexpr KeyLine kKeyLines[] = {{85, 1, 3},   {86, 23, 60}, {87, 13, 30}, {88, 29, 60},
                                 {89, 8, 15},  {90, 7, 12},  {91, 19, 30}, {92, 41, 60},
                                 {94, 11, 15}, {93, 47, 60}, {95, 5, 6}};

}  // namespace

Rect InfoScreens::helpLinkBox() {
    const int w = surface_.width();
    const int h = surface_.height();
    const int t = surface_.measure(surface_.text(text::ReadWikipedia), roundDiv(h, 40)).first;
    return Rect{w / 2 - (11 * t) / 20, roundDiv(2 * h, 15), w / 2 + (11 * t) / 20, (23 * h) / 120};
}

bool InfoScreens::inAboutBand(int, int y) {
    const int h = surface_.height();
    const int lineHeight = surface_.measure("Ag", h / 30).second;
    return y > (119 * h) / 120 - 3 * lineHeight;
}

void InfoScreens::help() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    flags_.helpOpen = 1;
    surface_.setNormalCursor();
    flags_.highscoresOpen = 0;
    surface_.clear();
    canvas.setFontSize(roundDiv(h, 30));
    surface_.centred(text::Help, roundDiv(h, 600));
    surface_.centred(text::Description, roundDiv(h, 12));
    const Rect box = helpLinkBox();
    canvas.setFontSize(roundDiv(h, 40));
    canvas.roundRect(box.left, box.top, box.right, box.bottom, h / 48, h / 48);
    surface_.centred(text::ReadWikipedia, roundDiv(17 * h, 120));
    canvas.setFontSize(roundDiv(h, 30));
    surface_.centred(text::Controls, roundDiv(17 * h, 60));
    canvas.setFontSize(roundDiv(h, 40));
    for (const KeyLine& k : kKeyLines) {
        canvas.textOut(w / 60, roundDiv(std::int64_t{k.numerator} * h, k.denominator),
                       surface_.text(k.line));
    }
}

void InfoScreens::about() {
    Canvas& canvas = surface_.canvas;
    const int h = surface_.height();
    flags_.aboutOpen = 1;
    surface_.setNormalCursor();
    flags_.highscoresOpen = 0;
    surface_.clear();
    canvas.setFontSize(roundDiv(h, 30));
    const struct {
        std::string text;
        int numerator, denominator;
    } lines[] = {
        {surface_.text(text::About), 1, 60},
        {surface_.text(text::Title), 1, 10},
        {surface_.text(text::Version) + version_, 3, 20},
        {surface_.text(text::Programming), 13, 60},
        {surface_.text(text::Team), 4, 15},
        {surface_.text(text::Graphics), 1, 3},
        {surface_.text(text::Team), 23, 60},
        {surface_.text(text::Testers), 9, 20},
        {surface_.text(text::Team), 1, 2},
        {surface_.text(text::Players), 11, 20},
    };
    for (const auto& l : lines) {
        canvas.textOut((surface_.width() - canvas.textWidth(l.text)) / 2,
                       roundDiv(std::int64_t{l.numerator} * h, l.denominator), l.text);
    }
    canvas.textOut((surface_.width() - canvas.textWidth(kNotice)) / 2,
                   (119 * h) / 120 - canvas.textHeight(kNotice), kNotice);
}

void InfoScreens::linkLabel(int line, int x, int y) {
    Canvas& canvas = surface_.canvas;
    const int h = surface_.height();
    canvas.setFontSize(h / 50);
    canvas.setFontColor(kWhite);
    canvas.setBrushColor(kBlack);
    const std::string& label = surface_.text(line);
    canvas.textOut(x, y - canvas.textHeight(label), label);
    canvas.setFontColor(kBlack);
    canvas.setBrushColor(kWhite);
    surface_.setHoverCursor();
}

}  // namespace coilix
