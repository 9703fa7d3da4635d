// The bug report and the rating screens, and sending them to the web form.

#include "app/feedback.h"

#include <utility>
#include <vector>

#include "core/arith.h"
#include "online/reports.h"
#include "text/lines.h"

namespace coilix {

namespace {

constexpr const char* kBugSubject = "Coilix bug";
constexpr const char* kRatingSubject = "Coilix rating";

}  // namespace

// Laid out for the 600 x 600 window until a screen places them at its size.
FeedbackScreens::FeedbackScreens(FeedbackContext context)
    : c_(std::move(context)),
      box_(c_.window.addEditBox({193, 240, 185, 89}, {"Tahoma", 16},
                                [this] { feedbackBoxPressed(); })),
      send_(c_.window.addButton({248, 389, 75, 25}, [this] { c_.sendClicked(); })),
      stars_(c_.surface, c_.resources),
      feedbackRequests_(c_.online) {}

FeedbackScreens::~FeedbackScreens() {
    feedbackRequests_.stop();
}

std::string FeedbackScreens::subject() const {
    return kind_ == Kind::Rating ? kRatingSubject : kBugSubject;
}

void FeedbackScreens::open(Kind kind) {
    kind_ = kind;
    rating_ = 0;
    placeholderDue_ = true;
    // The box takes no more than its request can carry: a rating's stars are always one digit.
    box_->setLimit([form = c_.online.addresses.feedback, id = c_.settings.installId,
                    stars = kind == Kind::Rating ? 1 : 0](const std::vector<std::string>& lines) {
        return feedbackQuerySize(form, id, stars, lines) <= kMaxFeedbackQuery;
    });
}

void FeedbackScreens::paint() {
    const bool rating = kind_ == Kind::Rating;
    const int placeholder = !placeholderDue_ ? 0
                            : rating         ? line::RatingPlaceholder
                                             : line::BugPlaceholder;
    placeholderDue_ = false;
    paint(rating ? line::Rate : line::ReportBug, placeholder);
}

void FeedbackScreens::hideControls() {
    box_->setVisible(false);
    send_->setVisible(false);
}

void FeedbackScreens::paint(int titleLine, int placeholderLine) {
    Surface& surface = c_.surface;
    const int w = surface.width();
    const int h = surface.height();
    surface.clear();
    surface.canvas.setFontSize(roundDiv(h, 20));
    surface.centred(titleLine, roundDiv(h, 60));
    if (titleLine == line::Rate) stars_.draw(rating_);
    EditBox& box = *box_;
    if (placeholderLine != 0) {
        box.clear();
        box.setText(surface.text(placeholderLine));
    }
    Button& send = *send_;
    send.setCaption(surface.text(line::Send));
    box.setBounds(w / 12, 2 * h / 6, 5 * w / 6, h / 2);
    box.setVisible(true);
    send.setBounds(w / 12, 5 * h / 6, 5 * w / 6, h / 12);
    send.setVisible(true);
}

void FeedbackScreens::feedbackBoxPressed() {
    const Surface& surface = c_.surface;
    EditBox& box = *box_;
    const std::vector<std::string> shown = box.lines();
    if (shown.empty()) return;
    if (shown.front() == surface.text(line::BugPlaceholder) ||
        shown.front() == surface.text(line::RatingPlaceholder)) {
        box.clear();
    }
}

bool FeedbackScreens::hover(int x, int y, const Situation&) {
    if (kind_ != Kind::Rating) return false;
    const int cell = stars_.cellAt(x, y);
    stars_.draw(cell == 1 ? 1 : rating_);
    if (cell >= 2) stars_.draw(cell);
    return false;
}

Lead FeedbackScreens::press(int x, int y, const Situation&) {
    if (kind_ != Kind::Rating) return Lead::stay();
    if (const int cell = stars_.cellAt(x, y); cell != 0) rating_ = cell;
    return Lead::stay();
}

Lead FeedbackScreens::sendText() {
    const Surface& surface = c_.surface;
    TSettings& settings = c_.settings;
    EditBox& box = *box_;
    std::vector<std::string> shown = box.lines();
    const std::string first = shown.empty() ? std::string() : shown.front();
    // The untouched bug placeholder, a text that starts with an empty line, or a rating without
    // a star: the screen stays.
    if (first == surface.text(line::BugPlaceholder) || first.empty()) return Lead::stay();
    if (rating_ == 0 && kind_ != Kind::BugReport) return Lead::stay();
    hideControls();
    const Lead sent = Lead::open(Screen::MainMenu, false);
    // The untouched comment placeholder: the rating goes without a comment.
    if (first == surface.text(line::RatingPlaceholder)) {
        box.clear();
        shown.clear();
    }
    const std::string& form = c_.online.addresses.feedback;
    // Built without a web form: nothing is sent, and nothing has failed.
    if (form.empty()) return sent;
    if (rating_ != 0) settings.ratingSent = 1;
    // The box keeps within the limit as it is edited; a text wrapped anew since then (a resized
    // window) is cut here, so that no server refuses the request.
    shown = fitFeedbackLines(form, settings.installId, rating_, std::move(shown));
    post(feedbackQuery(form, settings.installId, rating_, shown));
    return sent;
}

void FeedbackScreens::post(std::string url) {
    feedbackRequests_.send(std::move(url), [this](bool sent) {
        if (!sent) c_.notSent();
    });
}

}  // namespace coilix
