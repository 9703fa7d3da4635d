/*
 * Draws the menus, the yes/no questions and the message about saved games, and turns presses on
 * them into leads. A menu is a list of rows that painting and hit testing both walk, and
 * ProgrammeMenu adds two tabs to that. Hover rests on the same tests as press, so the hand appears
 * where a press leads somewhere. The constructor of Menus at the end holds the whole tree as data:
 * which box opens which screen or starts which action.
 */
#include "screens/menus.h"

#include "core/arith.h"
#include "screens/tabs.h"

namespace coilix {

// All boxes are drawn before the first label, so that no box is painted over a label.
void Menu::paint() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    surface_.setNormalCursor();
    surface_.clear();
    surface_.title(title_);
    canvas.setFontSize(roundDiv(h, fontDivisor_));
    canvas.setPenWidth(layout::menuPenWidth(h));
    for (const MenuRow& row : rows_) {
        const Rect box = layout::menuBox(row.row, w, h);
        canvas.roundRect(box.left, box.top, box.right, box.bottom, layout::menuCorner(h),
                         layout::menuCorner(h));
    }
    for (const MenuRow& row : rows_) {
        if (row.smallerLabel) {
            // The size is changed relative to the current one and put back after the label, which
            // works only while centred leaves the font size alone. The brush goes back to white
            // for the rows that follow.
            canvas.setFontSize(canvas.fontSize() - 2);
            canvas.setBrushClear();
        }
        surface_.centred(row.label, layout::menuLabelTop(row.row, h));
        if (row.smallerLabel) {
            canvas.setFontSize(canvas.fontSize() + 2);
            canvas.setBrushColor(kWhite);
        }
    }
    canvas.setPenWidth(1);
}

// A row that is not live is skipped here but still painted, so its box stays visible and simply
// does not react. The pointer leads into rows_ and is good for as long as the menu lives. Points
// on a box's edge hit nothing.
const MenuRow* Menu::rowAt(int x, int y, const Situation& situation) const {
    for (const MenuRow& row : rows_) {
        if (row.onlyWithoutGame && situation.gameUnderway) continue;
        if (layout::menuBox(row.row, surface_.width(), surface_.height()).containsStrictly(x, y)) {
            return &row;
        }
    }
    return nullptr;
}

Lead Menu::press(int x, int y, const Situation& situation) {
    const MenuRow* row = rowAt(x, y, situation);
    return row ? row->lead : Lead::stay();
}

bool Menu::hover(int x, int y, const Situation& situation) {
    return rowAt(x, y, situation) != nullptr;
}

ProgrammeMenu::ProgrammeMenu(Surface& surface, const TSettings& settings)
    : Menu(surface, line::Programme, 15,
           {{.row = 1, .label = line::Help, .lead = Lead::open(Screen::Help)},
            {.row = 2, .label = line::Settings, .lead = Lead::open(Screen::Settings)},
            {.row = 3, .label = line::About, .lead = Lead::open(Screen::About)}}),
      settings_(settings) {}

void ProgrammeMenu::paint() {
    Menu::paint();
    paintLowerLeftTab(surface_, line::ReportBug);
    paintRateTab();
}

void ProgrammeMenu::paintRateTab() {
    if (isOn(settings_.ratingSent)) return;
    paintTab(surface_, line::Rate, {layout::rateTab, layout::rateTabTextAt});
}

// Measures the label in the tab font on every call, so the region follows the current text and
// surface height.
Rect ProgrammeMenu::reportTabRegion() {
    const auto [tw, th] =
        surface_.measure(surface_.text(line::ReportBug), layout::tabFontSize(surface_.height()));
    return layout::reportTab(surface_.height(), tw, th);
}

// Tests the same setting as paintRateTab, so a tab that is not drawn cannot be pressed.
std::optional<Rect> ProgrammeMenu::rateTabRegion() {
    if (isOn(settings_.ratingSent)) return std::nullopt;
    const auto [tw, th] =
        surface_.measure(surface_.text(line::Rate), layout::tabFontSize(surface_.height()));
    return layout::rateTab(surface_.width(), surface_.height(), tw, th);
}

// The rows come first: a tab is tried only when no live row gave a lead other than Stay.
Lead ProgrammeMenu::press(int x, int y, const Situation& situation) {
    const Lead row = Menu::press(x, y, situation);
    if (row.kind != Lead::Kind::Stay) return row;
    if (reportTabRegion().containsStrictly(x, y)) return Lead::open(Screen::BugReport);
    const std::optional<Rect> rate = rateTabRegion();
    if (rate && rate->containsStrictly(x, y)) return Lead::open(Screen::Rating);
    return Lead::stay();
}

bool ProgrammeMenu::hover(int x, int y, const Situation& situation) {
    const std::optional<Rect> rate = rateTabRegion();
    return Menu::hover(x, y, situation) || reportTabRegion().containsStrictly(x, y) ||
           (rate && rate->containsStrictly(x, y));
}

// Sets the outline's pen for both boxes and leaves it at 1, the width Menu::paint leaves too.
void Question::boxes() {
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

void Question::answers() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    // Has to come before the measuring below, because the text sizes that centre YES and NO depend
    // on the current font.
    canvas.setFontSize(layout::confirmFontSize(h));
    const std::string& yes = surface_.text(line::Yes);
    const Point yesAt = layout::yesTextAt(w, h, canvas.textWidth(yes), canvas.textHeight(yes));
    canvas.textOut(yesAt.x, yesAt.y, yes);
    const std::string& no = surface_.text(line::No);
    const Point noAt = layout::noTextAt(w, h, canvas.textWidth(no), canvas.textHeight(no));
    canvas.textOut(noAt.x, noAt.y, no);
}

// Sizes and tops are whole divisions of the height, so the divisors must not be zero. With h =
// 600, a line of {20, 4} gets size 30 at top 150 and one of {30, 3} gets size 20 at top 200. The
// answers set their own font size afterwards.
void Question::paint() {
    const int h = surface_.height();
    surface_.clear();
    boxes();
    for (const QuestionLine& l : lines_) {
        surface_.canvas.setFontSize(h / l.sizeDivisor);
        surface_.centred(l.line, h / l.topDivisor);
    }
    answers();
}

Lead Question::press(int x, int y, const Situation&) {
    const int w = surface_.width();
    const int h = surface_.height();
    if (layout::yesBox(w, h).containsStrictly(x, y)) return yes_;
    if (layout::noBox(w, h).containsStrictly(x, y)) return no_;
    return Lead::stay();
}

// Asking press is harmless, since it only returns a lead and changes nothing. An answer whose lead
// is Stay would show no hand.
bool Question::hover(int x, int y, const Situation& situation) {
    return press(x, y, situation).kind != Lead::Kind::Stay;
}

void NoSavedGamesMessage::paint() {
    Canvas& canvas = surface_.canvas;
    const int w = surface_.width();
    const int h = surface_.height();
    surface_.clear();
    canvas.setFontSize(h / 30);
    const std::string& text = surface_.text(line::NoSavedGames);
    canvas.textOut((w - canvas.textWidth(text)) / 2, (h - canvas.textHeight(text)) / 2, text);
}

// Row numbers are positions, not list indexes: the game menu uses rows 2 and 3 and leaves the
// first and fourth places empty. Its divisor of 17 gives slightly smaller labels, 35 instead of 40
// at a height of 600. Only the main menu passes false for the menu tab. In both questions NO leads
// back to a menu, while YES carries the action itself.
Menus::Menus(Surface& surface, const TSettings& settings)
    : main(surface, line::Menu, 15,
           {{.row = 1,
             .label = line::Game,
             .lead = Lead::open(Screen::GameMenu),
             .onlyWithoutGame = true},
            {.row = 2, .label = line::Results, .lead = Lead::open(Screen::ResultsMenu)},
            {.row = 3, .label = line::Programme, .lead = Lead::open(Screen::ProgrammeMenu)},
            {.row = 4, .label = line::Exit, .lead = Lead::open(Screen::ExitQuestion)}},
           false),
      game(surface, line::Game, 17,
           {{.row = 2, .label = line::NewGame, .lead = Lead::of(Lead::Kind::NewGame)},
            {.row = 3, .label = line::LoadGame, .lead = Lead::of(Lead::Kind::LoadGame)}}),
      results(surface, line::Results, 15,
              {{.row = 1, .label = line::Statistics, .lead = Lead::open(Screen::Statistics)},
               {.row = 2, .label = line::Highscores, .lead = Lead::open(Screen::Highscores)},
               {.row = 3,
                .label = line::Achievements,
                .lead = Lead::open(Screen::Achievements),
                .smallerLabel = true}}),
      programme(surface, settings),
      newGameQuestion(surface, {{line::WantToContinue, 20, 4}, {line::LoseSavedGame, 30, 3}},
                      Lead::of(Lead::Kind::NewGameOverSaved), Lead::open(Screen::GameMenu, false)),
      exitQuestion(surface, {{line::ExitTitle, 20, 3}}, Lead::of(Lead::Kind::Quit),
                   Lead::open(Screen::MainMenu, false)),
      noSavedGames(surface) {}

}  // namespace coilix
