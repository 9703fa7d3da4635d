#pragma once

#include <cstdint>
#include <functional>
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
    // Showing it gives it the keyboard; hiding it gives the keyboard back to the window.
    virtual void setVisible(bool visible) = 0;
    virtual bool visible() const = 0;
    virtual void setBounds(int left, int top, int width, int height) = 0;
    virtual void setFontSize(int points) = 0;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

// The controls over the surface: those of the update offer and the user agreement, laid out for
// the 600 x 600 window, and those of the feedback screens. Texts are UTF-8.
class Control {
  public:
    virtual ~Control() = default;
    virtual void setVisible(bool visible) = 0;
    virtual bool visible() const = 0;
};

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

class Button : public Control {
  public:
    virtual void setBounds(int left, int top, int width, int height) = 0;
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

// An editable multi-line text box with word wrap, for the player's feedback.
class EditBox : public Control {
  public:
    virtual void setBounds(int left, int top, int width, int height) = 0;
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

// Which control a click came from. A click into `Memo1` is a press of the mouse in it.
enum class ControlId { Check, BtnAg, BtnChange, BtnDisag, Memo1, BtnSend };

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

    // The drawing surface, hidden while the update offer or the user agreement shows.
    virtual void setSurfaceVisible(bool visible) = 0;
    virtual bool surfaceVisible() const = 0;
    // The colour around and behind the surface.
    virtual void setBackground(Color color) = 0;

    // The name box `edt`.
    virtual LineEdit& nameBox() = 0;
    virtual Label& lbl() = 0;
    virtual TextBox& memo() = 0;
    virtual Button& btnag() = 0;
    virtual Button& btnchange() = 0;
    virtual Button& btndisag() = 0;
    virtual CheckBox& check() = 0;
    virtual ProgressBar& pgb1() = 0;
    // The feedback text box and its Send button.
    virtual EditBox& Memo1() = 0;
    virtual Button& btnsend() = 0;

    // Ends the program without running the window's close handler again.
    virtual void terminate() = 0;
    // Tells the player about a failure in a message box, once the current event is handled.
    virtual void showError(const std::string& message) = 0;
    // Tells the player something in a plain message box with this text (in the player's
    // language), once the current event is handled.
    virtual void showMessage(const std::string& message) = 0;
};

}  // namespace coilix
