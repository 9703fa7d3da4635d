#pragma once

// The lines of the text table by name: the one place that says which line holds which text.
// A run of lines read in order (the achievements' titles, the help's keys) is named by its first.

namespace coilix::line {

// NOLINTBEGIN(readability-identifier-naming): enumeration-like, read qualified: line::Menu.
// The window and the controls of the update offer and the agreement.
inline constexpr int Caption = 1, Player = 2, NewUpdate = 3, Download = 4, ReadLicense = 5;
inline constexpr int NotNow = 6, Accept = 7, LicenseTitle = 8, Continue = 9, Back = 10;
inline constexpr int ChangeLanguage = 139;

// The menus and their confirmations.
inline constexpr int Menu = 11, Game = 12, Results = 13, Programme = 14, Exit = 15;
inline constexpr int NewGame = 16, LoadGame = 17, WantToContinue = 18, LoseSavedGame = 19;
inline constexpr int Yes = 20, No = 21, NoSavedGames = 22, SaveGame = 23, GameSaved = 24;
inline constexpr int Statistics = 25, Highscores = 26, Achievements = 27;
inline constexpr int Help = 78, Settings = 79, About = 80, ExitTitle = 113;
inline constexpr int ReportBug = 134, Rate = 135;

// The statistics: Score, Length, Time, Distance from StatisticsSections on, then Min, Average,
// Max, Total from StatisticsMin on.
inline constexpr int TimeInGame = 28, GamesPlayed = 29, StatisticsSections = 30, StatisticsMin = 34;

// The highscores: Name, Score, Speed, Date from the first heading on.
inline constexpr int HighscoreHeadings = 38, DeleteHighscores = 42, NoHighscores = 43;

// The achievements' titles: one each, and the runs of the score ranks (Novice to God) and the
// length ranks (Grass snake to Python).
inline constexpr int KingOfTheSnakes = 44, FirstExperience = 45, ILoveTarvelo = 46, Hidden = 47;
inline constexpr int Cheater = 48, OffDay = 49, ScoreRanks = 50, LengthRanks = 56;
inline constexpr int Suicide = 61, MasterOfSurvival = 62, Immortal = 63;
// Their conditions, some built of pieces: "(Finish the game with score more than" 100 ")".
inline constexpr int UnlockAll = 64, PlayFirstTime = 65, VisitMakersSite = 66, FirstUnlock = 67;
inline constexpr int OpenCheatMenu = 68, ZeroScore = 69, ScoreAbove = 70, LengthAbove = 71;
inline constexpr int LoseInOneSecond = 72, GameLasting = 73, SpendInGame = 74;
inline constexpr int Minutes = 75, Hour = 76, Day = 77;

// The help and the about screens; the help's key lines run from HelpKeys to its last, HelpKeysLast.
inline constexpr int Description = 81, ReadWikipedia = 82, OpenWikipedia = 83, Controls = 84;
inline constexpr int HelpKeys = 85, HelpKeysLast = 95;
inline constexpr int AboutTitle = 104, Version = 105, Programming = 106, Graphics = 107;
inline constexpr int Testers = 108, Team = 109, Players = 110, VisitSite = 112;

// The settings screen.
inline constexpr int Speed = 96, Sound = 97, Cursors = 98, Language = 99, SpeedRange = 100;
inline constexpr int On = 101, Off = 102, UnavailableWhilePlaying = 103;

// The cheat menu: its check boxes' labels from the first on, in row order.
inline constexpr int CheatMenu = 114, CheatLabels = 115, CheatWarning = 125;

// The game and its end.
inline constexpr int ScoreLabel = 126, PauseTitle = 127, PauseHint = 128, PauseReminder = 129;
inline constexpr int YouWin = 130, GameOver = 131, YourScore = 132, EnterName = 133;

// The feedback screens.
inline constexpr int Send = 136, BugPlaceholder = 137, RatingPlaceholder = 138;

// The messages of a refused installation and of feedback that could not be sent.
inline constexpr int NotInstalled = 140, ProgramUnchanged = 141, NotSent = 142;

// NOLINTEND(readability-identifier-naming)

}  // namespace coilix::line
