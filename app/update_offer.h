#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/screen_state.h"
#include "app/window_mode.h"
#include "online/install_worker.h"
#include "online/self_update.h"
#include "online/update_check_worker.h"
#include "platform/platform.h"
#include "records/achievements.h"
#include "records/statistics.h"
#include "screens/problems.h"
#include "settings/settings_record.h"
#include "text/text_table.h"

namespace coilix {

// Everything the update offer and the first-run agreement touch.
struct UpdateOfferContext {
    Window& window;
    Files& files;
    Online& online;
    const TextTable& texts;
    TSettings& settings;
    const TStatistics& statistics;
    const Achievements& achievements;
    const SystemTime& startTime;  // when start-up finished
    // The main menu, once the agreement is accepted.
    std::function<void()> showMainMenu;
    Problems& problems;
    // Makes the timer of the download's progress bar.
    TimerFactory& timers;
    // What the offer asks of the rest of the program.
    std::function<bool()> firstRun;
    // Start-up has finished, and neither a game runs nor the name box shows.
    std::function<bool()> mayOpen;
    // What covers the surface, and the offer or the agreement putting itself over it or leaving.
    std::function<Cover()> cover;
    std::function<void(Cover)> setCover;
    // Puts the window into the shape.
    std::function<void(WindowShape shape)> applyWindowShape;
    // Draws the current screen anew, after the surface changed its size.
    std::function<void()> repaintScreen;
    // The saves of the shutdown; returns the failures, one per line.
    std::function<std::string()> saveOnShutdown;
};

// The screens made of controls over the hidden surface: the first-run agreement, and the offer of
// another version that the update check found, with its notes, its agreement, and the download
// and installation of that version.
class UpdateOffer {
  public:
    // Makes the controls, hidden, laid out for the 600 x 600 window.
    explicit UpdateOffer(UpdateOfferContext context);
    UpdateOffer(const UpdateOffer&) = delete;
    UpdateOffer& operator=(const UpdateOffer&) = delete;

    // The controls' captions in the language start-up found.
    void setCaptions(Language language);
    // Starts the update check's thread, which then waits for what start-up reads.
    void startCheck();
    // Hands the waiting check the values it reads, once start-up has read them.
    void provideCheckInput();
    // The first-run agreement: shows it in English, or in the language now chosen.
    void showAgreement(const std::string& file);
    // Opens the offer when the check has found another version: the check's result calls it, as
    // do the ends of what holds the offer back (a running game, the name box, the first-run
    // agreement). Nothing is offered that cannot be installed: not by a build without
    // self-update, nor where the player may not replace the program's file.
    void offerUpdate();

    // The controls' clicks.
    void acceptanceTicked();
    void switchTextOrLanguage();
    void decline();
    void proceed();
    // The download of a new version, every 10 ms while it runs: the bar, then the verdict.
    void showDownloadProgress();

    // How the download of a new version ended so far.
    Verdict downloadVerdict() const;
    // The update check's findings and the download's progress, shared with their threads.
    UpdateShared& shared() { return update_; }
    // Progress ticks on which the bar stood full.
    std::int32_t fullTicks() const { return fullTicks_; }
    // The download's progress bar's timer, for whoever drives the program without a window.
    Timer& downloadTimer() { return *downloadTimer_; }
    // The pause after each download of the update check and the installation; the tests
    // shorten it.
    int downloadPauseMs() const { return downloadPauseMs_; }
    void setDownloadPause(int ms) { downloadPauseMs_ = ms; }

    // The controls: the title above the text, the text (the agreement or the notes), the box
    // that accepts the agreement, "Continue" or "Download", the button that changes the view or
    // the language, "Not now", and the download's bar.
    Label& title() { return *title_; }
    TextBox& text() { return *text_; }
    CheckBox& accept() { return *accept_; }
    Button& agree() { return *agree_; }
    Button& change() { return *change_; }
    Button& notNow() { return *notNow_; }
    ProgressBar& progress() { return *progress_; }

  private:
    // The offer's two views: the notes with their buttons, or the agreement with "Back".
    void showNotes();
    // The values the update check reads.
    UpdateCheckInput updateCheckInput() const;

    UpdateOfferContext c_;
    // Made in this order, which is the order the Tab key takes; the bar lies over the buttons.
    std::unique_ptr<Label> title_;
    std::unique_ptr<TextBox> text_;
    std::unique_ptr<Button> change_;
    std::unique_ptr<Button> agree_;
    std::unique_ptr<CheckBox> accept_;
    std::unique_ptr<Button> notNow_;
    std::unique_ptr<ProgressBar> progress_;

    std::unique_ptr<Timer> downloadTimer_;
    UpdateShared update_;
    std::int32_t fullTicks_ = 0;
    int downloadPauseMs_ = Downloader::kPauseMs;
    std::unique_ptr<UpdateCheckWorker> updateThread_;
    std::unique_ptr<InstallWorker> installThread_;
    std::int64_t downloadMaximum_ = 0;
};

}  // namespace coilix
