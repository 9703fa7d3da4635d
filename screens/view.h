#pragma once

#include <optional>

#include "platform/keys.h"
#include "records/achievements.h"

namespace coilix {

// The screens the player moves between. `None` is the screen a key closed without drawing
// anything: its picture stays, and nothing of it is live but the corner tabs.
enum class Screen {
    None,
    StartUpPictures,
    MainMenu,
    GameMenu,
    ResultsMenu,
    ProgrammeMenu,
    NewGameQuestion,
    ExitQuestion,
    // "No saved games", opened by its key.
    NoSavedGames,
    Help,
    About,
    BugReport,
    Rating,
    Statistics,
    Highscores,
    Achievements,
    Settings,
    CheatMenu,
    // The running game's field.
    Game,
    // The pause screen with its SAVE GAME tab.
    Pause,
    // A finished game's result with its MENU tab, or with the name box while it waits for a name.
    Result,
    NameEntry,
};

// What a screen needs to know of the game beneath it.
struct Situation {
    // A game is running or paused.
    bool gameUnderway = false;
    // No game, or a paused one with the cheat that allows it.
    bool speedOrCheatsMayChange = false;
};

// The two links the program opens in the browser.
enum class Link { Wiki, Site };

// Where a key, a press or a movement of the pointer on a screen leads. The screen has done what
// is its own (a setting switched, a star chosen); the navigator carries out the rest.
struct Lead {
    enum class Kind {
        // Nothing more: the screen stays on view.
        Stay,
        // Draw the screen on view anew.
        Redraw,
        // Another screen, drawn with the tabs it wears.
        Open,
        // A new game; over a saved game the player is asked first.
        NewGame,
        // A new game that replaces the saved one.
        NewGameOverSaved,
        // The saved game continues; without one, "no saved games" shows over the menu.
        LoadGame,
        PauseGame,
        // The row of the cheat menu whose check box was hit, 0 for none.
        SwitchCheat,
        // The settings screen changed a setting: the caption follows, and the screen is drawn anew.
        SettingsChanged,
        OpenLink,
        Quit,
    };

    Kind kind = Kind::Stay;
    Screen screen = Screen::None;
    // Open: the pointer shows the hand over the screen opened, since it stands where the box was.
    bool hand = false;
    int row = 0;
    Link link = Link::Wiki;
    // Earned before the link opens.
    std::optional<Achievement> earns;

    static Lead stay() { return {}; }
    static Lead of(Kind kind) {
        Lead lead;
        lead.kind = kind;
        return lead;
    }
    static Lead redraw() { return of(Kind::Redraw); }
    static Lead open(Screen screen, bool hand = true) {
        Lead lead = of(Kind::Open);
        lead.screen = screen;
        lead.hand = hand;
        return lead;
    }
    static Lead switchCheat(int row) {
        Lead lead = of(Kind::SwitchCheat);
        lead.row = row;
        return lead;
    }
    static Lead openLink(Link link, std::optional<Achievement> earns = std::nullopt) {
        Lead lead = of(Kind::OpenLink);
        lead.link = link;
        lead.earns = earns;
        return lead;
    }
};

// A screen: it draws itself, answers a press, a movement of the pointer and the keys it takes, and
// says where they lead. The tabs screens share (MENU, SAVE GAME) and the red line of a paused
// game are the navigator's, drawn after the screen.
class View {
  public:
    virtual ~View() = default;

    // The screen at the surface's size.
    virtual void paint() = 0;
    // Whether the MENU tab belongs to the screen: every screen's but the main menu's and the name
    // entry's.
    virtual bool wearsMenuTab() const { return true; }
    // Whether keys reach the navigator at all while the screen shows; a screen with a text box of
    // its own keeps them for the box.
    virtual bool takesKeys() const { return true; }

    virtual Lead press(int /*x*/, int /*y*/, const Situation& /*situation*/) {
        return Lead::stay();
    }
    // The pointer moved over the screen: it shows whatever follows the pointer, and returns whether
    // the pointer is over something live, which shows the hand.
    virtual bool hover(int /*x*/, int /*y*/, const Situation& /*situation*/) { return false; }
    // How a movement draws the screen: not at all; anew, with the red line of a paused game and
    // then what follows the pointer over them (a tip); or anew, with what follows the pointer under
    // that line (a link's label, which may stand where the line is).
    enum class PointerDrawing { None, OverTheScreen, UnderTheReminder };
    virtual PointerDrawing pointerDrawing() const { return PointerDrawing::None; }
    // A key: a lead when the screen takes it; nothing when it does not, and then the key closes
    // the screen and the keys every screen shares apply.
    virtual std::optional<Lead> key(int /*pressed*/, ShiftState /*shift*/) { return std::nullopt; }
};

}  // namespace coilix
