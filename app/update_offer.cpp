// The screens made of controls: the first-run agreement and the update offer, with the download
// and installation of a new version.

#include <algorithm>
#include <stdexcept>

#include "app/update_offer.h"

#include "app/controls.h"
#include "online/reports.h"
#include "text/cp1251.h"
#include "text/lines.h"

namespace coilix {

namespace {

// A full bar for this many progress ticks before the new version starts.
constexpr std::int32_t kFullTicksBeforeStart = 100;

const ControlFont kTitleFont{"Tahoma", 27};
const ControlFont kTextFont{"Tahoma", 16};

// Lines of a text in the single-byte code page, as UTF-8.
std::vector<std::string> linesOf(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> lines;
    std::string line;
    auto flush = [&] {
        // Drops the CR of a CRLF line end, so files with either kind of line end give the same
        // lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(fromCp1251(line));
        line.clear();
    };
    for (std::uint8_t byte : bytes) {
        if (byte == '\n') {
            flush();
        } else {
            line.push_back(static_cast<char>(byte));
        }
    }
    // A last line without a line feed still counts, while a final line feed adds no empty line:
    // "a\n\nb" gives "a", "" and "b", and "a\n" gives just "a".
    if (!line.empty()) flush();
    return lines;
}

// The lines of a data file; none when it does not exist.
std::vector<std::string> readLines(const Files& files, const std::string& name) {
    const auto bytes = files.read(name);
    return bytes ? linesOf(*bytes) : std::vector<std::string>{};
}

}  // namespace

// The same controls serve the agreement and the offer, and their callbacks tell the two apart by
// the cover or a caption. The progress bar takes the strip from 544 to 600, where the buttons and
// the check box also stand. The callbacks capture this, so the object must stay where it was
// built.
UpdateOffer::UpdateOffer(UpdateOfferContext context)
    : c_(std::move(context)),
      title_(c_.window.addLabel({8, 8, 241, 33}, kTitleFont)),
      text_(c_.window.addTextBox({0, 47, 600, 499}, kTextFont)),
      change_(c_.window.addButton({175, 552, 250, 25}, [this] { switchTextOrLanguage(); })),
      agree_(c_.window.addButton({0, 575, 75, 25}, [this] { proceed(); })),
      accept_(c_.window.addCheckBox({81, 575, 369, 25}, [this] { acceptanceTicked(); })),
      notNow_(c_.window.addButton({525, 575, 75, 25}, [this] { decline(); })),
      progress_(c_.window.addProgressBar({0, 544, 600, 56})),
      downloadTimer_(
          c_.timers.createTimer([this] { showDownloadProgress(); }, TimerPrecision::Precise)) {
    agree_->setEnabled(false);
    downloadTimer_->setInterval(10);
    downloadTimer_->setEnabled(false);
}

void UpdateOffer::setCaptions(Language language) {
    const TextTable& texts = c_.texts;
    title_->setText(texts.text(language, line::NewUpdate));
    agree_->setCaption(texts.text(language, line::Download));
    change_->setCaption(texts.text(language, line::ReadLicense));
    notNow_->setCaption(texts.text(language, line::NotNow));
    accept_->setCaption(texts.text(language, line::Accept));
}

void UpdateOffer::startCheck() {
    updateThread_ = std::make_unique<UpdateCheckWorker>(
        c_.online, c_.files, programVersion(), update_,
        UpdateCheckWorker::Events{
            .updateReady = [this] { offerUpdate(); },
            .reporting =
                [this](const SystemTime& date, const std::string& id) {
                    // Kept in the settings, so the next save writes both values and
                    // updateCheckInput can hand them to the check in a later run.
                    c_.settings.lastReportDate = date;
                    c_.settings.installId = id;
                },
        },
        downloadPauseMs_);
    updateThread_->start();
}

void UpdateOffer::provideCheckInput() {
    // There is no worker when startCheck was not called, as happens without an update address.
    if (updateThread_) updateThread_->provide(updateCheckInput());
}

Verdict UpdateOffer::downloadVerdict() const {
    // Before a download the answer is None, whereas showDownloadProgress takes a missing installer
    // as Rejected.
    return installThread_ ? installThread_->verdict() : Verdict::None;
}

// Runs at start-up and again after each change of language. It reads the language from the
// settings, so a caller changing it must do so first.
void UpdateOffer::showAgreement(const std::string& file) {
    const Language language = c_.settings.language;
    TextBox& memo = *text_;
    memo.clear();
    for (const std::string& line : readLines(c_.files, file)) memo.appendLine(line);
    memo.scrollToTop();
    title_->setText(c_.texts.text(language, line::LicenseTitle));
    title_->setVisible(true);
    memo.setVisible(true);
    accept_->setVisible(true);
    // This caption is also a state: proceed closes the agreement only while the button bears it.
    agree_->setCaption(c_.texts.text(language, line::Continue));
    // Taken from the check box rather than cleared, so an acceptance already given survives a
    // change of language.
    agree_->setEnabled(accept_->checked());
    agree_->setVisible(true);
    change_->setCaption(c_.texts.text(language, line::ChangeLanguage));
    change_->setVisible(true);
}

UpdateCheckInput UpdateOffer::updateCheckInput() const {
    UpdateCheckInput input;
    input.language = c_.settings.language;
    input.startTime = c_.startTime;
    input.lastReportDate = c_.settings.lastReportDate;
    input.installId = c_.settings.installId;
    input.statistics = c_.statistics;
    input.unlockedCount = c_.achievements.unlockedCount();
    input.cheaterProgress = c_.achievements.at(Achievement::Cheater).progress;
    // Looked up in the folder at this moment: the answer becomes false as soon as one of the data
    // files exists.
    input.firstRun = c_.firstRun();
    const Size screen = c_.online.host.screenSize();
    input.screenWidth = screen.width;
    input.screenHeight = screen.height;
    return input;
}

// Called when the check finds a version, when a game ends and when the agreement closes.
// updateReady carries the offer between these calls: it stays 1 while the offer has to wait and is
// cleared when the offer opens or is dropped.
void UpdateOffer::offerUpdate() {
    Window& window = c_.window;
    // The acquire load pairs with a release store by the writer, making what was written before
    // the flag, such as the notes, visible here.
    if (update_.updateReady.load(std::memory_order_acquire) != 1) return;
    if (!kSelfUpdate || !c_.online.host.canReplaceOwnFile()) {
        // Dropped for good rather than postponed, since the program cannot replace its own file.
        update_.updateReady = 0;
        return;
    }
    // Not over a running game, nor over the name box: it opens once the game is paused or has
    // ended.
    if (!c_.mayOpen() || c_.cover() == Cover::Agreement) return;
    window.setSurfaceVisible(false);
    window.setBackground(kCream);
    c_.setCover(Cover::UpdateOffer);
    // From here a repeated call returns at the first check, so one raised flag opens the offer
    // once.
    update_.updateReady = 0;
    // The captions in the language the player has now, which may not be the start-up's; the
    // agreement must be accepted anew.
    const Language language = c_.settings.language;
    accept_->setChecked(false);
    accept_->setCaption(c_.texts.text(language, line::Accept));
    // Set directly to match the cleared tick, without relying on setChecked to call
    // acceptanceTicked.
    agree_->setEnabled(false);
    notNow_->setCaption(c_.texts.text(language, line::NotNow));
    showNotes();
    c_.applyWindowShape(WindowShape::Normal);
    window.setCursor(Cursor::Default);
}

// Used both when the offer opens and when the player comes back from the license, so it restores
// every control the license view hid or renamed.
void UpdateOffer::showNotes() {
    const Language language = c_.settings.language;
    change_->setCaption(c_.texts.text(language, line::ReadLicense));
    agree_->setCaption(c_.texts.text(language, line::Download));
    title_->setText(c_.texts.text(language, line::NewUpdate));
    for (Control* control : std::initializer_list<Control*>{
             title_.get(), accept_.get(), agree_.get(), notNow_.get(), change_.get()}) {
        control->setVisible(true);
    }
    TextBox& memo = *text_;
    memo.clear();
    memo.setVisible(false);
    const auto count = static_cast<std::size_t>(update_.notesCount.load());
    // Both limits matter: a count of 5 with room for 3 shows 3, and a negative count, which the
    // cast turns into a huge one, still cannot lead past the end of notes.
    for (std::size_t i = 0; i < count && i < update_.notes.size(); ++i) {
        memo.appendLine(update_.notes[i]);
    }
    memo.scrollToTop();
    memo.setVisible(true);
}

void UpdateOffer::acceptanceTicked() {
    agree_->setEnabled(accept_->checked());
}

void UpdateOffer::switchTextOrLanguage() {
    const Files& files = c_.files;
    const TextTable& texts = c_.texts;
    const Language language = c_.settings.language;
    if (c_.cover() == Cover::UpdateOffer) {
        // The caption tells which text is on view: ReadLicense means the notes, anything else the
        // license. It is compared in the current language, so it must have been set in that
        // language.
        if (change_->caption() == texts.text(language, line::ReadLicense)) {
            change_->setCaption(texts.text(language, line::Back));
            agree_->setVisible(false);
            notNow_->setVisible(false);
            title_->setText(texts.text(language, line::LicenseTitle));
            accept_->setVisible(false);
            TextBox& memo = *text_;
            memo.clear();
            memo.setVisible(false);
            const auto license = files.read(kLicenseDownloaded);
            // Shown again before the check, so a missing file does not leave the box hidden. The
            // button already says Back, and the next press returns to the notes.
            memo.setVisible(true);
            if (!license) throw std::runtime_error("Cannot open License.txt: no such file");
            for (const std::string& line : linesOf(*license)) memo.appendLine(line);
            memo.scrollToTop();
        } else {
            showNotes();
        }
        return;
    }
    // The first-run agreement: the other language.
    if (!c_.firstRun()) return;
    // Without both files a switch could end in an empty box, since readLines gives no lines for a
    // missing file.
    if (!files.exists(kLicenseEnglish) || !files.exists(kLicenseRussian)) return;
    TSettings& settings = c_.settings;
    settings.language = language == Language::English ? Language::Russian : Language::English;
    showAgreement(settings.language == Language::Russian ? kLicenseRussian : kLicenseEnglish);
    // showAgreement leaves the caption of the check box alone, so it is changed here.
    accept_->setCaption(texts.text(settings.language, line::Accept));
    c_.window.setCaption(texts.text(settings.language, line::Caption));
}

// Continues from the agreement to the main menu, or starts the download when the offer is on view.
void UpdateOffer::proceed() {
    Window& window = c_.window;
    TSettings& settings = c_.settings;
    if (c_.cover() != Cover::UpdateOffer) {
        if (agree_->caption() != c_.texts.text(settings.language, line::Continue)) return;
        window.setSurfaceVisible(true);
        // Must come before offerUpdate below, which gives way as long as the agreement is the
        // cover.
        c_.setCover(Cover::None);
        for (Control* control : std::initializer_list<Control*>{
                 title_.get(), text_.get(), accept_.get(), agree_.get(), change_.get()}) {
            control->setVisible(false);
        }
        window.setBackground(kBlack);
        c_.applyWindowShape(shapeOf(settings));
        c_.showMainMenu();
        offerUpdate();  // an offer that came while the agreement showed
        return;
    }
    if (installThread_) return;  // the download runs once
    // A build without self-update links nothing of the installation.
    if constexpr (kSelfUpdate) {
        agree_->setEnabled(false);
        notNow_->setEnabled(false);
        accept_->setEnabled(false);
        // A negative size becomes 0, because std::clamp in showDownloadProgress needs an upper
        // limit no lower than its 0.
        downloadMaximum_ = std::max<std::int64_t>(update_.expectedSize.load(), 0);
        progress_->setMaximum(downloadMaximum_);
        progress_->setPosition(0);
        progress_->setVisible(true);
        // Reset before the installer starts, so that no progress of the new download is wiped out.
        update_.receivedBytes = 0;
        fullTicks_ = 0;
        downloadTimer_->setEnabled(true);
        // The new version can be rated again. Set here rather than on the download's thread, which
        // must not touch the settings the user-interface thread saves.
        settings.ratingSent = 0;
        installThread_ = std::make_unique<InstallWorker>(c_.online, c_.online.updateKey, update_,
                                                         update_.offeredVersion, downloadPauseMs_);
        installThread_->start();
    }
}

// Also the way back after a rejected download. updateReady was cleared when the offer opened, so
// the offer returns only if the flag is raised again.
void UpdateOffer::decline() {
    Window& window = c_.window;
    window.setSurfaceVisible(true);
    window.setBackground(kBlack);
    for (Control* control :
         std::initializer_list<Control*>{title_.get(), text_.get(), accept_.get(), agree_.get(),
                                         notNow_.get(), change_.get()}) {
        control->setVisible(false);
    }
    c_.setCover(Cover::None);
    const WindowShape shape = shapeOf(c_.settings);
    c_.applyWindowShape(shape);
    // The offer shrank the surface to the window's: back in full screen the screen is drawn anew
    // rather than left in a corner.
    if (shape == WindowShape::FullScreen) c_.repaintScreen();
}

void UpdateOffer::showDownloadProgress() {
    Window& window = c_.window;
    const Language language = c_.settings.language;
    // Read once per tick, so that every decision below rests on the same verdict even if the
    // installer finishes meanwhile.
    const Verdict verdict = installThread_ ? installThread_->verdict() : Verdict::Rejected;
    if (verdict == Verdict::Rejected) {
        // Stopped before the message: if that waits for the player, a further tick could show it a
        // second time.
        downloadTimer_->setEnabled(false);
        progress_->setVisible(false);
        decline();
        // The player pressed "Download": say why nothing happened.
        window.showMessage(c_.texts.text(language, line::NotInstalled) + "\n" +
                           c_.texts.text(language, line::ProgramUnchanged));
        return;
    }
    // With a maximum of 1000, 1200 received bytes show as 1000, and an accepted download shows
    // 1000 whatever was counted.
    const std::int64_t position =
        verdict == Verdict::Accepted
            ? downloadMaximum_
            : std::clamp<std::int64_t>(update_.receivedBytes.load(), 0, downloadMaximum_);
    progress_->setPosition(position);
    // Counts as soon as the bar is full, even while the verdict is open, but the start needs the
    // acceptance too. At 10 ms a tick, 100 ticks hold the full bar for about a second; with a
    // maximum of 0 they count from the first tick.
    if (position == downloadMaximum_) ++fullTicks_;
    if (verdict != Verdict::Accepted || fullTicks_ < kFullTicksBeforeStart) return;

    // No further tick may come in and repeat the saves and the start.
    downloadTimer_->setEnabled(false);
    // Saved before the new version starts, so that it finds the files written. Failures are
    // reported but, unlike in mayEndAfterSaves, do not keep the program running.
    const std::string failures = c_.saveOnShutdown();
    if (!failures.empty()) c_.problems.reportEveryTime(failures);
    ProgramHost& host = c_.online.host;
    if (!host.start(host.ownFile())) {
        c_.problems.reportEveryTime("The new version could not be started: " +
                                    host.ownFile().string());
    }
    window.terminate();
}

}  // namespace coilix
