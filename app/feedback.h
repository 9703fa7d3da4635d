#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/feedback_request.h"
#include "platform/platform.h"
#include "screens/stars.h"
#include "screens/surface.h"
#include "screens/view.h"
#include "settings/settings_record.h"

namespace coilix {

// Everything the feedback screens touch.
struct FeedbackContext {
    Window& window;
    Online& online;
    Resources& resources;
    Surface& surface;
    TSettings& settings;
    // A click on Send, for the navigator to carry out (sendText).
    std::function<void()> sendClicked;
    // A request that failed, once its answer is back.
    std::function<void()> notSent;
};

// The bug report and the rating: each screen shows a text box and its Send button over the
// surface, the rating's strip of stars chooses the stars. Send hands the text to the web form on
// a thread of its own, so that the window goes on working while the request waits. The text box
// keeps the keys.
class FeedbackScreens : public View {
  public:
    enum class Kind { BugReport, Rating };

    // Makes the box and the button, hidden.
    explicit FeedbackScreens(FeedbackContext context);
    // Requests still under way fail at once; their answers are not waited for.
    ~FeedbackScreens() override;
    FeedbackScreens(const FeedbackScreens&) = delete;
    FeedbackScreens& operator=(const FeedbackScreens&) = delete;

    // The screen is about to be drawn for the first time: no stars, and the box's placeholder.
    void open(Kind kind);
    // The screen at the surface's size; drawn anew, it keeps the stars chosen and the player's
    // text.
    void paint() override;
    bool takesKeys() const override { return false; }
    // On the rating, a press on the strip chooses the stars; the next movement shows the choice.
    Lead press(int x, int y, const Situation& situation) override;
    // Over a cell of the strip it shows that many stars, elsewhere the rating chosen.
    bool hover(int x, int y, const Situation& situation) override;

    // A left press of the mouse in the text box.
    void feedbackBoxPressed();
    // Send: the text, when there is one to send, goes out and the screen leads to the main menu.
    Lead sendText();
    void hideControls();

    std::int32_t rating() const { return rating_; }  // the stars chosen, 0 for none
    // "Coilix bug" or "Coilix rating": the screen last opened.
    std::string subject() const;
    EditBox& box() { return *box_; }
    Button& send() { return *send_; }

  private:
    // Placeholder line 0 keeps the box's text.
    void paint(int titleLine, int placeholderLine);
    // Posts the request to the web form; when it fails, `notSent` is told once the answer is
    // back.
    void post(std::string url);

    FeedbackContext c_;
    std::unique_ptr<EditBox> box_;
    std::unique_ptr<Button> send_;
    std::int32_t rating_ = 0;
    Kind kind_ = Kind::BugReport;
    // Set by open: the next drawing puts the placeholder into the box.
    bool placeholderDue_ = false;
    StarStrip stars_;
    FeedbackRequests feedbackRequests_;
};

}  // namespace coilix
