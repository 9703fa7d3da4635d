// The bug report and the rating screens, and sending them to the web form.

#include <utility>
#include <vector>

#include "app/form2.h"
#include "core/arith.h"
#include "online/reports.h"

namespace coilix {

namespace {

constexpr int kSendLine = 136;
constexpr int kBugPlaceholderLine = 137;
constexpr int kRatingPlaceholderLine = 138;
constexpr const char* kBugSubject = "Coilix bug";
constexpr const char* kRatingSubject = "Coilix rating";

}  // namespace

void TForm2::bugsend() {
    openFeedback(line::ReportBug, kBugPlaceholderLine);
    feedbackSubject = kBugSubject;
}

void TForm2::ratesend() {
    openFeedback(line::Rate, kRatingPlaceholderLine);
    feedbackSubject = kRatingSubject;
}

void TForm2::openFeedback(int titleLine, int placeholderLine) {
    rating = 0;
    flags_.programmeMenuOpen = 0;
    flags_.feedbackOpen = 1;
    // The box takes no more than its request can carry: a rating's stars are always one digit.
    platform_.window.Memo1().setLimit(
        [form = platform_.online.addresses.feedback, id = settings_.installId,
         stars = titleLine == line::Rate ? 1 : 0](const std::vector<std::string>& lines) {
            return feedbackQuerySize(form, id, stars, lines) <= kMaxFeedbackQuery;
        });
    drawFeedbackScreen(titleLine, placeholderLine);
}

void TForm2::repaintFeedbackScreen() {
    drawFeedbackScreen(feedbackSubject == kRatingSubject ? line::Rate : line::ReportBug, 0);
}

void TForm2::drawFeedbackScreen(int titleLine, int placeholderLine) {
    const int w = surface_.width();
    const int h = surface_.height();
    surface_.clear();
    surface_.canvas.setFontSize(roundDiv(h, 20));
    surface_.centred(titleLine, roundDiv(h, 60));
    if (titleLine == line::Rate) stars.draw(rating);
    EditBox& box = platform_.window.Memo1();
    if (placeholderLine != 0) {
        box.clear();
        box.setText(surface_.text(placeholderLine));
    }
    Button& send = platform_.window.btnsend();
    send.setCaption(surface_.text(kSendLine));
    box.setBounds(w / 12, 2 * h / 6, 5 * w / 6, h / 2);
    box.setVisible(true);
    send.setBounds(w / 12, 5 * h / 6, 5 * w / 6, h / 12);
    send.setVisible(true);
    menus_.back();
}

void TForm2::Memo1Click() {
    EditBox& box = platform_.window.Memo1();
    const std::vector<std::string> shown = box.lines();
    if (shown.empty()) return;
    if (shown.front() == surface_.text(kBugPlaceholderLine) ||
        shown.front() == surface_.text(kRatingPlaceholderLine)) {
        box.clear();
    }
}

bool TForm2::ratingShown() {
    return feedbackSubject == kRatingSubject;
}

// Over a cell the strip shows that many stars, elsewhere the rating chosen.
void TForm2::starHover(int x, int y) {
    const int cell = stars.cellAt(x, y);
    stars.draw(cell == 1 ? 1 : rating);
    if (cell >= 2) stars.draw(cell);
}

// The press only chooses; the next movement shows the choice.
void TForm2::starPress(int x, int y) {
    if (const int cell = stars.cellAt(x, y); cell != 0) rating = cell;
}

void TForm2::btnsendClick() {
    EditBox& box = platform_.window.Memo1();
    std::vector<std::string> shown = box.lines();
    const std::string first = shown.empty() ? std::string() : shown.front();
    // The untouched bug placeholder, a text that starts with an empty line, or a rating without
    // a star: the screen stays.
    if (first == surface_.text(kBugPlaceholderLine) || first.empty()) return;
    if (rating == 0 && feedbackSubject != kBugSubject) return;
    hideFeedbackControls();
    flags_.feedbackOpen = 0;
    menus_.openmenu();
    // The untouched comment placeholder: the rating goes without a comment.
    if (first == surface_.text(kRatingPlaceholderLine)) {
        box.clear();
        shown.clear();
    }
    const std::string& form = platform_.online.addresses.feedback;
    // Built without a web form: nothing is sent, and nothing has failed.
    if (form.empty()) return;
    if (rating != 0) settings_.ratingSent = 1;
    // The box keeps within the limit as it is edited; a text wrapped anew since then (a resized
    // window) is cut here, so that no server refuses the request.
    shown = fitFeedbackLines(form, settings_.installId, rating, std::move(shown));
    sendFeedback(feedbackQuery(form, settings_.installId, rating, shown));
}

void TForm2::sendFeedback(std::string url) {
    feedbackRequests_.send(std::move(url), [this](bool sent) {
        if (!sent) feedbackFailed();
    });
}

// The exit question over the main menu. When the player has gone on to another screen or a game,
// which the question would spoil, a message box says that the message could not be sent.
void TForm2::feedbackFailed() {
    if (flags_.menuOpen == 0) {
        platform_.window.showMessage(surface_.text(line::NotSent));
        return;
    }
    flags_.menuOpen = 0;
    menus_.exit();
}

}  // namespace coilix
