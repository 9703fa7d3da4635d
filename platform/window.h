#pragma once

#include <string>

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

// The main window around the drawing surface.
class Window {
  public:
    virtual ~Window() = default;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setCursor(Cursor cursor) = 0;
    virtual void setClientSize(int width, int height) = 0;
    // The name box `edt`.
    virtual LineEdit& nameBox() = 0;
    // Ends the program without running the window's close handler again.
    virtual void terminate() = 0;
    // Tells the player about a failure in a message box, once the current event is handled.
    virtual void showError(const std::string& message) = 0;
};

}  // namespace coilix
