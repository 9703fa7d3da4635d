#pragma once

#include <QImage>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/keys.h"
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

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QtCanvas& canvas_;
    Presenter presenter_;
};

// The name box: a QLineEdit over the surface.
class QtLineEdit final : public LineEdit {
  public:
    QtLineEdit(QWidget* window);
    void setVisible(bool visible) override;
    bool visible() const override { return edit_->isVisible(); }
    void setBounds(int left, int top, int width, int height) override;
    void setFontSize(int points) override;
    std::string text() const override { return edit_->text().toStdString(); }
    void setText(const std::string& text) override { edit_->setText(QString::fromStdString(text)); }
    QLineEdit* widget() { return edit_; }

  private:
    QWidget* window_;
    QLineEdit* edit_;
};

// The main window: the surface at the client origin, keys and closing routed to the program.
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
    };

    explicit MainWindow(QtCanvas& canvas);
    void setHandlers(Handlers handlers);
    // Places the window in the middle of the screen's free area; called before it is shown.
    void centreOnScreen();
    SurfaceWidget& surface() { return *surface_; }

    // Window
    void setCaption(const std::string& caption) override;
    void setCursor(Cursor cursor) override;
    void setClientSize(int width, int height) override;
    LineEdit& nameBox() override { return edt_; }
    void terminate() override;
    void showError(const std::string& message) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Follows the pixel density of the screen the window is on: the picture is drawn anew at the
    // new ratio from then on, and the cursors come from the pictures made for it.
    void followPixelRatio();

    QtCanvas& canvas_;
    Cursor cursor_ = Cursor::Default;
    qreal cursorRatio_ = 0;  // the pixel ratio the cursor was made for
    bool cursorSet_ = false;
    SurfaceWidget* surface_;
    QtLineEdit edt_;
    Handlers handlers_;
    bool terminating_ = false;

    // Failures waiting for their message box; identical ones are shown once.
    void showPendingErrors();
    QStringList pendingErrors_;
    bool errorsScheduled_ = false;
    bool showingErrors_ = false;
};

}  // namespace coilix
