#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/keys.h"
#include "platform/qt/controls.h"
#include "platform/qt/presenter.h"
#include "platform/qt/qt_canvas.h"
#include "platform/window.h"

namespace coilix {

// Shows the drawing surface. It repaints only when told what changed, and then only that.
class SurfaceWidget final : public QWidget {
  public:
    SurfaceWidget(QtCanvas& canvas, QWidget* parent);
    std::function<void(int x, int y)> onPress;
    std::function<void(int x, int y)> onMove;

    // Hands the window system what the program has drawn since the last call that differs from
    // what the window shows; nothing when nothing differs.
    void present();
    // Takes the canvas's logical size when the canvas has another, and then shows it whole.
    // Returns whether it did.
    bool followCanvasSize();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QtCanvas& canvas_;
    Presenter presenter_;
};

// Where a window whose frame is `frame` big goes on a screen's free `area` when it is to go to
// `wanted` (the frame's top-left corner): moved onto the area as far as needed, so that its top
// and left edges, with the title bar, are on it and as much of the rest as fits.
QPoint placeOnScreen(const QRect& area, const QSize& frame, const QPoint& wanted);

// The main window: the surface at the client origin, the controls over it, keys, clicks,
// resizes and closing routed to the program.
class MainWindow final : public QWidget, public Window {
  public:
    struct Handlers {
        std::function<void(int key, ShiftState shift)> keyDown;
        // Returns whether the window may close.
        std::function<bool()> close;
        std::function<void(int x, int y)> press;
        std::function<void(int x, int y)> move;
        // A key pressed in the name box, after keyDown has seen it.
        std::function<void(int key)> nameBoxKeyDown;
        // Runs the handler that a control's maker gave for a click on it, as the window's other
        // events run; without it the handler runs as it is.
        std::function<void(const std::function<void()>& handler)> control;
        // The window system gave the client area another size than the program set.
        std::function<void(int width, int height)> resized;
        // The program ends by its own wish (terminate), its saves made.
        std::function<void()> ending;
    };

    explicit MainWindow(QtCanvas& canvas);
    void setHandlers(Handlers handlers);
    // Places the window in the middle of the screen's free area, or where its top-left corner is
    // on it when the screen is smaller (placeOnScreen); called before it is shown.
    void centreOnScreen();
    SurfaceWidget& surface() { return *surface_; }

    // Window
    void setCaption(const std::string& caption) override;
    void setCursor(Cursor cursor) override;
    void setIcon(const std::string& resourceName) override;
    void setFramed(bool framed) override;
    void pinClientSize(int width, int height) override;
    Size maximise() override;
    void setSurfaceVisible(bool visible) override { surface_->setVisible(visible); }
    bool surfaceVisible() const override { return !surface_->isHidden(); }
    void setBackground(Color color) override;
    LineEdit& nameBox() override { return nameBox_; }
    std::unique_ptr<Label> addLabel(Bounds bounds, const ControlFont& font) override;
    std::unique_ptr<TextBox> addTextBox(Bounds bounds, const ControlFont& font) override;
    std::unique_ptr<Button> addButton(Bounds bounds, std::function<void()> onClick) override;
    std::unique_ptr<CheckBox> addCheckBox(Bounds bounds, std::function<void()> onClick) override;
    std::unique_ptr<ProgressBar> addProgressBar(Bounds bounds) override;
    std::unique_ptr<EditBox> addEditBox(Bounds bounds, const ControlFont& font,
                                        std::function<void()> onPress) override;
    void terminate() override;
    void showError(const std::string& message) override;
    void showMessage(const std::string& message) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The free area of the window's screen: without the panels; empty without a screen.
    QRect freeArea() const;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Follows the pixel density of the screen the window is on: the picture is drawn anew at the
    // new ratio from then on, and the cursors come from the pictures made for it.
    void followPixelRatio();
    // The widgets whose key presses the window sees first.
    bool previews(const QObject* widget) const;
    // Has the window see the widget's key presses first, for as long as the widget lives.
    void preview(QWidget* widget);
    // The handler a control's maker gave, run as the window's events run.
    std::function<void()> asEvent(std::function<void()> handler);
    // Hands the program the client size the window system settled on, unless it has it already.
    void reportSize();

    QtCanvas& canvas_;
    Cursor cursor_ = Cursor::Default;
    qreal cursorRatio_ = 0;  // the pixel ratio the cursor was made for
    bool cursorSet_ = false;
    SurfaceWidget* surface_;
    QtLineEdit nameBox_;
    QList<QPointer<QWidget>> previewed_;
    Handlers handlers_;
    bool terminating_ = false;

    // The client size the program knows about: set by it or reported to it.
    QSize programSize_;
    bool sizeReportQueued_ = false;
    // Where the client area stood before the window was maximised.
    QPoint normalPlace_;

    // Failures waiting for their message box; identical ones are shown once.
    void showPendingErrors();
    QStringList pendingErrors_;
    bool errorsScheduled_ = false;
    bool showingErrors_ = false;
};

}  // namespace coilix
