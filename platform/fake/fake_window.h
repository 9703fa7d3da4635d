#pragma once

// The window of the tests and its controls: each keeps what it was given, and a test clicks,
// types and presses as the player does.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/window.h"

namespace coilix::fake {

// The name box: keeps its text and the limit it was given.
class FakeLineEdit final : public LineEdit {
  public:
    void setVisible(bool v) override { shown = v; }
    bool visible() const override { return shown; }
    void setBounds(int l, int t, int w, int h) override {
        left = l, top = t, width = w, height = h;
    }
    void setFontSize(int points) override { fontSize = points; }
    std::string text() const override { return content; }
    void setText(const std::string& t) override { content = t; }
    void setLimit(std::size_t characters, Accepts rule) override {
        limit = characters, accepts = std::move(rule);
    }
    bool shown = false;
    int left = 0, top = 0, width = 0, height = 0, fontSize = 0;
    std::string content;
    // The limit given last; the fake box does not apply it.
    std::size_t limit = 0;
    Accepts accepts;
};

// What a label or a button shows and whether it is enabled.
struct FakeControl {
    bool shown = false;
    bool isEnabled = true;
    std::string content;  // text or caption
};

// Where a control lies; every fake control keeps the bounds it was given last.
struct FakeBounds {
    int left = 0, top = 0, width = 0, height = 0;
    void set(int l, int t, int w, int h) { left = l, top = t, width = w, height = h; }
};

// A label that keeps its text.
class FakeLabel final : public Label, public FakeBounds {
  public:
    void setVisible(bool v) override { state.shown = v; }
    bool visible() const override { return state.shown; }
    void setBounds(int l, int t, int w, int h) override { set(l, t, w, h); }
    void setText(const std::string& t) override { state.content = t; }
    std::string text() const override { return state.content; }
    FakeControl state;
};

// A text box that keeps its lines and whether it was scrolled to the top.
class FakeTextBox final : public TextBox, public FakeBounds {
  public:
    void setVisible(bool v) override { shown = v; }
    bool visible() const override { return shown; }
    void setBounds(int l, int t, int w, int h) override { set(l, t, w, h); }
    void clear() override { lines.clear(); }
    void appendLine(const std::string& line) override { lines.push_back(line); }
    void scrollToTop() override { scrolledToTop = true; }
    bool shown = false;
    bool scrolledToTop = false;
    std::vector<std::string> lines;
};

// An edit box of several lines. It holds its lines as given: setText breaks the text at line
// breaks only, there is no wrapping.
class FakeEditBox final : public EditBox, public FakeBounds {
  public:
    void setVisible(bool v) override { shown = v; }
    bool visible() const override { return shown; }
    void setBounds(int l, int t, int w, int h) override { set(l, t, w, h); }
    void clear() override { content.clear(), openLine_ = false; }
    void setText(const std::string& text) override;
    std::vector<std::string> lines() const override { return content; }
    void setLimit(Fits fits) override { limit = std::move(fits); }
    // Types or pastes `text` (UTF-8, "\n" for a line break) at the end of the box, as the player
    // does: within the limit, cut after its last whole character that fits.
    void type(const std::string& text);
    // A left press of the mouse in the shown box, as the player's: runs the press handler.
    void press() {
        if (shown && onPress) onPress();
    }
    bool shown = false;
    std::vector<std::string> content;
    Fits limit;
    std::function<void()> onPress;

  private:
    bool openLine_ = false;  // typed text ended with a line break
};

// A push button, or a check box when made as one.
class FakeButton : public CheckBox, public FakeBounds {
  public:
    void setBounds(int l, int t, int w, int h) override { set(l, t, w, h); }
    void setVisible(bool v) override { state.shown = v; }
    bool visible() const override { return state.shown; }
    void setCaption(const std::string& c) override { state.content = c; }
    std::string caption() const override { return state.content; }
    void setEnabled(bool e) override { state.isEnabled = e; }
    bool enabled() const override { return state.isEnabled; }
    bool checked() const override { return ticked; }
    void setChecked(bool c) override { ticked = c; }
    // A click of the player's on the shown and enabled control: a check box changes its tick, then
    // the click handler runs.
    void click() {
        if (!state.shown || !state.isEnabled) return;
        if (checkBox) ticked = !ticked;
        if (onClick) onClick();
    }
    FakeControl state;
    bool ticked = false;
    bool checkBox = false;
    std::function<void()> onClick;
};

// A progress bar that keeps its maximum and position.
class FakeProgressBar final : public ProgressBar, public FakeBounds {
  public:
    void setVisible(bool v) override { shown = v; }
    bool visible() const override { return shown; }
    void setBounds(int l, int t, int w, int h) override { set(l, t, w, h); }
    void setMaximum(std::int64_t m) override { maximum = m; }
    void setPosition(std::int64_t p) override { at = p; }
    std::int64_t position() const override { return at; }
    bool shown = false;
    std::int64_t maximum = 100;
    std::int64_t at = 0;
};

// The fake behind a control that the fake window made.
inline FakeLabel& of(Label& control) {
    return static_cast<FakeLabel&>(control);
}
inline FakeTextBox& of(TextBox& control) {
    return static_cast<FakeTextBox&>(control);
}
inline FakeButton& of(Button& control) {
    return static_cast<FakeButton&>(control);
}
inline FakeProgressBar& of(ProgressBar& control) {
    return static_cast<FakeProgressBar&>(control);
}
inline FakeEditBox& of(EditBox& control) {
    return static_cast<FakeEditBox&>(control);
}

// A control as the fake window made it: its kind, its bounds and its font.
struct MadeControl {
    enum class Kind { Label, TextBox, Button, CheckBox, ProgressBar, EditBox } kind = Kind::Label;
    Bounds bounds;
    ControlFont font;
    bool operator==(const MadeControl&) const = default;
};

// The main window: makes fake controls, records each one made, and keeps its caption, cursor,
// size and the messages it showed.
class FakeWindow final : public Window {
  public:
    LineEdit& nameBox() override { return nameEdit; }
    std::unique_ptr<Label> addLabel(Bounds bounds, const ControlFont& font) override;
    std::unique_ptr<TextBox> addTextBox(Bounds bounds, const ControlFont& font) override;
    std::unique_ptr<Button> addButton(Bounds bounds, std::function<void()> onClick) override;
    std::unique_ptr<CheckBox> addCheckBox(Bounds bounds, std::function<void()> onClick) override;
    std::unique_ptr<ProgressBar> addProgressBar(Bounds bounds) override;
    std::unique_ptr<EditBox> addEditBox(Bounds bounds, const ControlFont& font,
                                        std::function<void()> onPress) override;
    void setCaption(const std::string& c) override { caption = c; }
    void setCursor(Cursor c) override { cursor = c; }
    void setIcon(const std::string& name) override { icon = name; }
    void setFramed(bool f) override { framed = f; }
    void pinClientSize(int w, int h) override { maximised = false, width = w, height = h; }
    Size maximise() override {
        maximised = true;
        width = maximisedSize.width, height = maximisedSize.height;
        return maximisedSize;
    }
    void setSurfaceVisible(bool v) override { surfaceShown = v; }
    bool surfaceVisible() const override { return surfaceShown; }
    void setBackground(Color c) override { background = c; }
    void terminate() override { terminated = true; }
    void showError(const std::string& message) override {
        errors.push_back(message);
        if (errorShown) errorShown();
    }
    void showMessage(const std::string& message) override { messages.push_back(message); }

    FakeLineEdit nameEdit;
    // The controls made so far, in their order.
    std::vector<MadeControl> made;
    std::string caption;
    std::string icon;
    std::vector<std::string> errors;
    // Called as each error shows, for a test to look at the program while the message is open.
    std::function<void()> errorShown;
    std::vector<std::string> messages;
    bool terminated = false;
    bool framed = true;
    bool maximised = false;
    bool surfaceShown = true;
    Color background = 0;
    Cursor cursor = Cursor::Default;
    int width = 0, height = 0;  // the client area
    // The client area a maximised window gets: 1366 x 768 less a title bar.
    Size maximisedSize{1366, 741};
};

}  // namespace coilix::fake
