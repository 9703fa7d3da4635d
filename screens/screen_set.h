/*
 * Builds a group of screens from one bundle of references and finds one of them by its Screen
 * value. A caller fills the context, the constructor hands each screen the parts it draws from,
 * and the lookup then gives out pointers to the members. The settings screen and the pause screen
 * hold references to the same settings, so a change made in the first is seen by the second at its
 * next paint.
 */
#pragma once

#include <string>

#include "platform/files.h"
#include "platform/services.h"
#include "records/achievements.h"
#include "records/highscores.h"
#include "records/statistics.h"
#include "screens/achievements_screen.h"
#include "screens/cheat_menu.h"
#include "screens/highscores_screen.h"
#include "screens/info_screens.h"
#include "screens/menus.h"
#include "screens/pause_screen.h"
#include "screens/problems.h"
#include "screens/settings_screen.h"
#include "screens/statistics_screen.h"
#include "screens/surface.h"
#include "screens/tabs.h"
#include "text/text_table.h"

namespace coilix {

// Everything the screens draw from.
struct ScreenSetContext {
    // The references are not owned here: screens such as the settings and statistics screens keep
    // them for as long as they live, so the objects behind them must outlive the ScreenSet.
    Surface& surface;
    TSettings& settings;
    const TextTable& texts;
    Highscores& highscores;
    const TStatistics& statistics;
    Achievements& achievements;
    const Files& files;
    const Clock& clock;
    Problems& problems;
    std::string version;
    // The running time up to now, counted or not.
    std::function<std::int32_t()> timeInGame;
};

// The screens drawn on the surface alone, and the tabs they share.
struct ScreenSet {
    // Members are built in the order of their declaration below, whatever the order of this list.
    // Each one takes its arguments from the context and none from another member.
    explicit ScreenSet(const ScreenSetContext& c)
        : tabs(c.surface),
          menus(c.surface, c.settings),
          settings(c.surface, c.settings),
          cheatMenu(c.surface, c.settings),
          help(c.surface),
          about(c.surface, c.version),
          highscores(c.surface, c.highscores, c.files, c.clock, c.problems),
          statistics(c.surface, c.statistics, c.timeInGame),
          achievements(c.surface, c.achievements, c.texts, c.settings),
          pause(c.surface, c.settings) {}

    // The screen of these that shows `screen`; none for the screens made of more than the
    // surface.
    View* of(Screen screen) {
        // The pointers lead into this object, so they are not to be deleted and hold only while
        // the set stays where it is.
        switch (screen) {
            case Screen::MainMenu:
                return &menus.main;
            case Screen::GameMenu:
                return &menus.game;
            case Screen::ResultsMenu:
                return &menus.results;
            case Screen::ProgrammeMenu:
                return &menus.programme;
            case Screen::NewGameQuestion:
                return &menus.newGameQuestion;
            case Screen::ExitQuestion:
                return &menus.exitQuestion;
            case Screen::NoSavedGames:
                return &menus.noSavedGames;
            case Screen::Help:
                return &help;
            case Screen::About:
                return &about;
            case Screen::Statistics:
                return &statistics;
            case Screen::Highscores:
                return &highscores;
            case Screen::Achievements:
                return &achievements;
            case Screen::Settings:
                return &settings;
            case Screen::CheatMenu:
                return &cheatMenu;
            case Screen::Pause:
                return &pause;
            default:
                // A Screen value without a case of its own ends here, so a caller must test for
                // null before using the result.
                return nullptr;
        }
    }

    Tabs tabs;
    Menus menus;
    SettingsScreen settings;
    CheatMenu cheatMenu;
    HelpScreen help;
    AboutScreen about;
    HighscoresScreen highscores;
    StatisticsScreen statistics;
    AchievementsScreen achievements;
    PauseScreen pause;
};

}  // namespace coilix
