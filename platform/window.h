#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace coilix {

// The pointer shapes the window can show.
enum class Cursor {
    Default,    // the system arrow
    HandPoint,  // the system hand
    AppStart,   // arrow with hourglass, while the program starts
    Hidden,     // no pointer, while a game runs
    Custom1,    // the program's arrow
    Custom2,    // the program's hand
    Custom3,    // the program's cheat-menu face
};

// A one-line text box over the surface. Text is UTF-8.
class LineEdit {
  public:
    virtual ~LineEdit() = default;
    // Showing it gives it the keyboard with its whole text selected, as a box that takes the
    // focus does, so that what is typed first replaces the text; hiding it gives the keyboard
    // back to the window.
    virtual void setVisible(bool visible) = 0;
    virtual bool visible() const = 0;
    virtual void setBounds(int left, int top, int width, int height) = 0;
    virtual void setFontSize(int points) = 0;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // Bounds what the box holds: at most `characters` characters (code points), each one that
    // `accepts` holds. Of what an edit (typing, a paste, a drop) would add, the box keeps the
    // accepted characters, as many as there is room for, and leaves the rest out; text the
    // program sets is kept to the same rule.
    using Accepts = std::function<bool(char32_t)>;
    virtual void setLimit(std::size_t characters, Accepts accepts) = 0;
};

// The controls over the surface, each made by the screen that shows it. Texts are UTF-8.
class Control {
  public:
    virtual ~Control() = default;
    virtual void setVisible(bool visible) = 0;
    virtual bool visible() const = 0;
    virtual void setBounds(int left, int top, int width, int height) = 0;
};

// A line of text; it grows wider than its bounds when its text needs it, never narrower.
class Label : public Control {
  public:
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() const = 0;
};

// A read-only text box with word wrap and a vertical scroll bar.
class TextBox : public Control {
  public:
    virtual void clear() = 0;
    virtual void appendLine(const std::string& line) = 0;
    virtual void scrollToTop() = 0;
};

// A push button in the window's font; a caption longer than the button is set in a smaller font
// rather than cut.
class Button : public Control {
  public:
    virtual void setCaption(const std::string& caption) = 0;
    virtual std::string caption() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
};

class CheckBox : public Button {
  public:
    virtual bool checked() const = 0;
    virtual void setChecked(bool checked) = 0;
};

class ProgressBar : public Control {
  public:
    virtual void setMaximum(std::int64_t maximum) = 0;
    virtual void setPosition(std::int64_t position) = 0;
    virtual std::int64_t position() const = 0;
};

// An editable multi-line text box with word wrap and a vertical scroll bar, for the player's
// feedback.
class EditBox : public Control {
  public:
    virtual void clear() = 0;
    virtual void setText(const std::string& text) = 0;
    // The lines as the box shows them: a long paragraph wrapped at the box's width gives one
    // line per row. An empty last row, where the caret waits after a line break, is no line.
    virtual std::vector<std::string> lines() const = 0;
    // Bounds what the player may put into the box, as a maximum length does: an edit (typing or a
    // paste) after which the box's lines would no longer fit is cut to its longest beginning, of
    // whole characters, whose lines fit, or left out. `fits` must hold for any beginning of lines
    // that fit. Text the program sets is not checked; an empty function lifts the bound.
    using Fits = std::function<bool(const std::vector<std::string>& lines)>;
    virtual void setLimit(Fits fits) = 0;
};

// Where a control lies in the window's client area.
struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Bounds&) const = default;
};

// The font of a control's text: a family at a size in pixels.
struct ControlFont {
    std::string family;
    int pixelSize = 0;
    bool operator==(const ControlFont&) const = default;
};

// The main window around the drawing surface.
class Window {
  public:
    virtual ~Window() = default;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setCursor(Cursor cursor) = 0;
    virtual void setIcon(const std::string& resourceName) = 0;

    // With a frame the window has a title bar and the system's close and minimise buttons;
    // without one it is a bare picture (the start-up logo).
    virtual void setFramed(bool framed) = 0;
    // The normal window: not maximised, the client area pinned at width x height, so it cannot
    // be resized by dragging.
    virtual void pinClientSize(int width, int height) = 0;
    // Maximised, without size limits. Returns the client size it has now; when the window
    // system settles on another size later, the shell reports it as a resize.
    virtual Size maximise() = 0;

    // The drawing surface, hidden while a screen made of controls shows.
    virtual void setSurfaceVisible(bool visible) = 0;
    virtual bool surfaceVisible() const = 0;
    // The colour around and behind the surface.
    virtual void setBackground(Color color) = 0;

    // The name box.
    virtual LineEdit& nameBox() = 0;

    // Makes a control over the surface, hidden, at its bounds; its maker owns it. Where controls
    // overlap, a later one lies over an earlier one, and the Tab key goes through them in the order
    // they were made. A click on a button or a check box, or a left press of the mouse in an edit
    // box, runs the handler given as the window's other events run. The window sees the keys
    // pressed in a text box, an edit box, a button or a check box before the control does.
    virtual std::unique_ptr<Label> addLabel(Bounds bounds, const ControlFont& font) = 0;
    virtual std::unique_ptr<TextBox> addTextBox(Bounds bounds, const ControlFont& font) = 0;
    virtual std::unique_ptr<Button> addButton(Bounds bounds, std::function<void()> onClick) = 0;
    virtual std::unique_ptr<CheckBox> addCheckBox(Bounds bounds, std::function<void()> onClick) = 0;
    virtual std::unique_ptr<ProgressBar> addProgressBar(Bounds bounds) = 0;
    virtual std::unique_ptr<EditBox> addEditBox(Bounds bounds, const ControlFont& font,
                                                std::function<void()> onPress) = 0;

    // Ends the program without running the window's close handler again.
    virtual void terminate() = 0;
    // Tells the player about a failure in a message box, once the current event is handled.
    virtual void showError(const std::string& message) = 0;
    // Tells the player something in a plain message box with this text (in the player's
    // language), once the current event is handled.
    virtual void showMessage(const std::string& message) = 0;
};

}  // namespace coilix
