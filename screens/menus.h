#pragma once

#include <optional>
#include <vector>

#include "screens/geometry.h"
#include "screens/surface.h"
#include "screens/view.h"
#include "text/lines.h"

namespace coilix {

// A box of a menu: its row (1 to 4, top down), its label and where a press on it leads.
struct MenuRow {
    int row = 1;
    int label = 0;
    Lead lead;
    // Two points smaller, and transparent so that the box's outline shows through a long label.
    bool smallerLabel = false;
    // Live only while no game is under way.
    bool onlyWithoutGame = false;
};

// A menu: a title over a column of boxes, each leading somewhere. Drawing, the hit test and the
// hand over a box read the same rows.
class Menu : public View {
  public:
    Menu(Surface& surface, int title, int fontDivisor, std::vector<MenuRow> rows,
         bool wearsMenuTab = true)
        : surface_(surface),
          title_(title),
          fontDivisor_(fontDivisor),
          rows_(std::move(rows)),
          wearsMenuTab_(wearsMenuTab) {}

    void paint() override;
    bool wearsMenuTab() const override { return wearsMenuTab_; }
    Lead press(int x, int y, const Situation& situation) override;
    bool hover(int x, int y, const Situation& situation) override;

  protected:
    // The row whose box holds the point and is live, if any.
    const MenuRow* rowAt(int x, int y, const Situation& situation) const;

    Surface& surface_;

  private:
    int title_;
    int fontDivisor_;
    std::vector<MenuRow> rows_;
    bool wearsMenuTab_;
};

// The PROGRAMME menu, with the REPORT A BUG and RATE tabs in its lower corners; RATE is gone once
// a rating has been sent.
class ProgrammeMenu : public Menu {
  public:
    ProgrammeMenu(Surface& surface, const TSettings& settings);

    void paint() override;
    Lead press(int x, int y, const Situation& situation) override;
    bool hover(int x, int y, const Situation& situation) override;

    Rect reportTabRegion();
    // None while the RATE tab is not drawn.
    std::optional<Rect> rateTabRegion();

  private:
    void paintRateTab();

    const TSettings& settings_;
};

// A line of a question: its text, font size H div `sizeDivisor`, top H div `topDivisor`.
struct QuestionLine {
    int line = 0;
    int sizeDivisor = 1;
    int topDivisor = 1;
};

// A question with a YES and a NO box.
class Question : public View {
  public:
    Question(Surface& surface, std::vector<QuestionLine> lines, Lead yes, Lead no)
        : surface_(surface), lines_(std::move(lines)), yes_(yes), no_(no) {}

    void paint() override;
    Lead press(int x, int y, const Situation& situation) override;
    bool hover(int x, int y, const Situation& situation) override;

  private:
    void boxes();
    void answers();

    Surface& surface_;
    std::vector<QuestionLine> lines_;
    Lead yes_;
    Lead no_;
};

// "No saved games", in the middle of a cleared screen.
class NoSavedGamesMessage : public View {
  public:
    explicit NoSavedGamesMessage(Surface& surface) : surface_(surface) {}
    void paint() override;

  private:
    Surface& surface_;
};

// The menu tree: the main menu, the GAME, RESULTS and PROGRAMME menus, the two questions and the
// message that there is no saved game.
struct Menus {
    Menus(Surface& surface, const TSettings& settings);

    Menu main;
    Menu game;
    Menu results;
    ProgrammeMenu programme;
    Question newGameQuestion;
    Question exitQuestion;
    NoSavedGamesMessage noSavedGames;
};

}  // namespace coilix
