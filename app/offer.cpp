// The screens made of controls: the first-run agreement and the update offer, with the download
// and installation of a new version.

#include <algorithm>
#include <stdexcept>

#include "app/controls.h"
#include "app/form2.h"
#include "records/cp1251.h"

namespace coilix {

namespace {

namespace text = controlText;

// A full bar for this many progress ticks before the new version starts.
constexpr std::int32_t kFullTicksBeforeStart = 100;

// Lines of a text in the single-byte code page, as UTF-8.
std::vector<std::string> linesOf(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> lines;
    std::string line;
    auto flush = [&] {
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
    if (!line.empty()) flush();
    return lines;
}

// The lines of a data file; none when it does not exist.
std::vector<std::string> readLines(const Files& files, const std::string& name) {
    const auto bytes = files.read(name);
    return bytes ? linesOf(*bytes) : std::vector<std::string>{};
}

}  // namespace

void TForm2::showAgreement(const std::string& file) {
    Window& window = platform_.window;
    const int language = settings_.language;
    TextBox& memo = window.memo();
    memo.clear();
    for (const std::string& line : readLines(platform_.files, file)) memo.appendLine(line);
    memo.scrollToTop();
    window.lbl().setText(texts_.text(language, text::LicenseTitle));
    window.lbl().setVisible(true);
    memo.setVisible(true);
    window.check().setVisible(true);
    window.btnag().setCaption(texts_.text(language, text::Continue));
    window.btnag().setEnabled(window.check().checked());
    window.btnag().setVisible(true);
    window.btnchange().setCaption(texts_.text(language, text::ChangeLanguage));
    window.btnchange().setVisible(true);
}

UpdateCheckInput TForm2::updateCheckInput() const {
    UpdateCheckInput input;
    input.language = settings_.language;
    input.startTime = startUp_.startTime();
    input.lastReportDate = settings_.lastReportDate;
    input.installId = settings_.installId;
    input.statistics = statistics_;
    input.unlockedCount = achievements_.unlockedCount();
    input.cheaterProgress = achievements_.at(Achievement::Cheater).progress;
    input.firstRun = firstRun(platform_.files);
    const Size screen = platform_.online.host.screenSize();
    input.screenWidth = screen.width;
    input.screenHeight = screen.height;
    return input;
}

void TForm2::offerUpdate() {
    Window& window = platform_.window;
    if (update.updateReady.load(std::memory_order_acquire) != 1) return;
    if (!startUp_.done() || (!window.surfaceVisible() && !offerShown_)) return;
    // Not over a running game, nor over the name box: it opens once the game is paused or has
    // ended.
    if (gameRunning() || nameBoxShown()) return;
    window.setSurfaceVisible(false);
    window.setBackground(kCream);
    offerShown_ = true;
    update.updateReady = 0;
    // The captions in the language the player has now, which may not be the start-up's; the
    // agreement must be accepted anew.
    window.check().setChecked(false);
    window.check().setCaption(texts_.text(settings_.language, text::Accept));
    window.btnag().setEnabled(false);
    window.btndisag().setCaption(texts_.text(settings_.language, text::NotNow));
    showNotes();
    windowMode_.apply(0);
    window.setCursor(Cursor::Default);
}

void TForm2::showNotes() {
    Window& window = platform_.window;
    const int language = settings_.language;
    window.btnchange().setCaption(texts_.text(language, text::ReadLicense));
    window.btnag().setCaption(texts_.text(language, text::Download));
    window.lbl().setText(texts_.text(language, text::NewUpdate));
    for (Control* control :
         std::initializer_list<Control*>{&window.lbl(), &window.check(), &window.btnag(),
                                         &window.btndisag(), &window.btnchange()}) {
        control->setVisible(true);
    }
    TextBox& memo = window.memo();
    memo.clear();
    memo.setVisible(false);
    const auto count = static_cast<std::size_t>(update.notesCount.load());
    for (std::size_t i = 0; i < count && i < update.notes.size(); ++i) {
        memo.appendLine(update.notes[i]);
    }
    memo.scrollToTop();
    memo.setVisible(true);
}

void TForm2::checkClick() {
    platform_.window.btnag().setEnabled(platform_.window.check().checked());
}

void TForm2::btnchangeClick() {
    Window& window = platform_.window;
    const Files& files = platform_.files;
    const int language = settings_.language;
    if (offerShown_) {
        if (window.btnchange().caption() == texts_.text(language, text::ReadLicense)) {
            window.btnchange().setCaption(texts_.text(language, text::Back));
            window.btnag().setVisible(false);
            window.btndisag().setVisible(false);
            window.lbl().setText(texts_.text(language, text::LicenseTitle));
            window.check().setVisible(false);
            TextBox& memo = window.memo();
            memo.clear();
            memo.setVisible(false);
            const auto license = files.read(kLicenseDownloaded);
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
    if (!firstRun(platform_.files)) return;
    if (!files.exists(kLicenseEnglish) || !files.exists(kLicenseRussian)) return;
    settings_.language = language == kEnglish ? kRussian : kEnglish;
    showAgreement(settings_.language == kRussian ? kLicenseRussian : kLicenseEnglish);
    window.check().setCaption(texts_.text(settings_.language, text::Accept));
    window.setCaption(texts_.text(settings_.language, line::Caption));
}

void TForm2::btnagClick() {
    Window& window = platform_.window;
    if (!offerShown_) {
        if (window.btnag().caption() != texts_.text(settings_.language, text::Continue)) return;
        window.setSurfaceVisible(true);
        for (Control* control :
             std::initializer_list<Control*>{&window.lbl(), &window.memo(), &window.check(),
                                             &window.btnag(), &window.btnchange()}) {
            control->setVisible(false);
        }
        window.setBackground(kBlack);
        windowMode_.apply(isOn(settings_.fullScreen) ? 1 : 0);
        menus_.openmenu();
        offerUpdate();  // an offer that came while the agreement showed
        return;
    }
    if (installThread_) return;  // the download runs once
    window.btnag().setEnabled(false);
    window.btndisag().setEnabled(false);
    window.check().setEnabled(false);
    downloadMaximum_ = std::max<std::int64_t>(update.expectedSize.load(), 0);
    window.pgb1().setMaximum(downloadMaximum_);
    window.pgb1().setPosition(0);
    window.pgb1().setVisible(true);
    update.receivedBytes = 0;
    fullTicks = 0;
    timers_.timerload->setEnabled(true);
    // The new version can be rated again. Set here rather than on the download's thread, which
    // must not touch the settings the user-interface thread saves.
    settings_.ratingSent = 0;
    installThread_ =
        std::make_unique<InstallWorker>(platform_.online, platform_.online.updateKey, update,
                                        update.offeredVersion, downloadPauseMs);
    installThread_->start();
}

void TForm2::btndisagClick() {
    Window& window = platform_.window;
    window.setSurfaceVisible(true);
    window.setBackground(kBlack);
    for (Control* control : std::initializer_list<Control*>{
             &window.lbl(), &window.memo(), &window.check(), &window.btnag(), &window.btndisag(),
             &window.btnchange()}) {
        control->setVisible(false);
    }
    offerShown_ = false;
    const bool full = isOn(settings_.fullScreen);
    windowMode_.apply(full ? 1 : 0);
    // The offer shrank the surface to the window's: back in full screen the screen is drawn anew
    // rather than left in a corner.
    if (full) repaintScreen();
}

void TForm2::timerloadTimer() {
    Window& window = platform_.window;
    const Verdict verdict = installThread_ ? installThread_->verdict() : Verdict::Rejected;
    if (verdict == Verdict::Rejected) {
        timers_.timerload->setEnabled(false);
        window.pgb1().setVisible(false);
        btndisagClick();
        // The player pressed "Download": say why nothing happened.
        window.showMessage(texts_.text(settings_.language, line::NotInstalled) + "\n" +
                           texts_.text(settings_.language, line::ProgramUnchanged));
        return;
    }
    const std::int64_t position =
        verdict == Verdict::Accepted
            ? downloadMaximum_
            : std::clamp<std::int64_t>(update.receivedBytes.load(), 0, downloadMaximum_);
    window.pgb1().setPosition(position);
    if (position == downloadMaximum_) ++fullTicks;
    if (verdict != Verdict::Accepted || fullTicks < kFullTicksBeforeStart) return;

    timers_.timerload->setEnabled(false);
    const std::string failures = saveOnShutdown();
    if (!failures.empty()) window.showError(failures);
    if (!platform_.online.host.start(platform_.online.host.ownFile())) {
        window.showError("The new version could not be started: " +
                         platform_.online.host.ownFile().string());
    }
    window.terminate();
}

}  // namespace coilix
