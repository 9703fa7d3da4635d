#pragma once

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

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

// The name box: a QLineEdit over the surface.
class QtLineEdit final : public LineEdit {
  public:
    QtLineEdit(QWidget* window);
    void setVisible(bool visible) override;
    bool visible() const override { return !edit_->isHidden(); }
    void setBounds(int left, int top, int width, int height) override;
    void setFontSize(int points) override;
    std::string text() const override { return edit_->text().toStdString(); }
    void setText(const std::string& text) override { edit_->setText(QString::fromStdString(text)); }
    QLineEdit* widget() const { return edit_; }

  private:
    QWidget* window_;
    QLineEdit* edit_;
};

// The label above the agreement; it grows wider when its text needs it.
class QtLabel final : public Label {
  public:
    explicit QtLabel(QWidget* window);
    void setVisible(bool visible) override { label_->setVisible(visible); }
    bool visible() const override { return !label_->isHidden(); }
    void setText(const std::string& text) override;
    std::string text() const override { return label_->text().toStdString(); }
    QLabel* widget() const { return label_; }

  private:
    QLabel* label_;
};

class QtTextBox final : public TextBox {
  public:
    explicit QtTextBox(QWidget* window);
    void setVisible(bool visible) override { edit_->setVisible(visible); }
    bool visible() const override { return !edit_->isHidden(); }
    void clear() override { edit_->clear(); }
    void appendLine(const std::string& line) override;
    void scrollToTop() override;
    QPlainTextEdit* widget() const { return edit_; }

  private:
    QPlainTextEdit* edit_;
};

// The feedback box: an editable QPlainTextEdit over the surface that wraps at its width.
class QtEditBox final : public EditBox {
  public:
    explicit QtEditBox(QWidget* window);
    void setVisible(bool visible) override;
    bool visible() const override { return !edit_->isHidden(); }
    void setBounds(int left, int top, int width, int height) override {
        edit_->setGeometry(left, top, width, height);
    }
    void clear() override;
    void setText(const std::string& text) override;
    std::vector<std::string> lines() const override;
    void setLimit(Fits fits) override { fits_ = std::move(fits); }
    QPlainTextEdit* widget() const { return edit_; }

  private:
    // The lines the box would show for this text at its present width, without putting it in.
    std::vector<std::string> linesFor(const QString& text) const;
    // After the player's edit put `added` characters at `from`: cuts them to the most whole
    // characters with which the lines still fit.
    void keepWithinLimit(int from, int added);

    QWidget* window_;
    QPlainTextEdit* edit_;
    Fits fits_;
    bool ownEdit_ = false;  // the text changes by the program's hand, not the player's
    int editFrom_ = 0, editAdded_ = 0;
};

// A push button or a check box: `Box` is the Qt widget, `Interface` what the program sees.
template <class Box, class Interface>
class QtButtonOf : public Interface {
  public:
    explicit QtButtonOf(QWidget* window) : box_(new Box(window)) { box_->hide(); }
    // A control hidden with the keyboard gives it back to the window, for the game's keys.
    void setVisible(bool visible) override {
        if (!visible && box_->hasFocus()) box_->parentWidget()->setFocus();
        box_->setVisible(visible);
    }
    void setBounds(int left, int top, int width, int height) override {
        box_->setGeometry(left, top, width, height);
    }
    bool visible() const override { return !box_->isHidden(); }
    // A caption longer than the control, as some Russian ones are, is set in a smaller font
    // rather than cut.
    void setCaption(const std::string& caption) override {
        const QString text = QString::fromStdString(caption);
        QFont font = box_->parentWidget()->font();
        const QStyle* style = box_->style();
        int chrome = 6;
        if constexpr (std::is_same_v<Box, QCheckBox>) {
            chrome += style->pixelMetric(QStyle::PM_IndicatorWidth) +
                      style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        } else {
            chrome += 2 * style->pixelMetric(QStyle::PM_ButtonMargin);
        }
        int size = QFontInfo(font).pixelSize();
        font.setPixelSize(size);
        while (size > 8 && QFontMetrics(font).horizontalAdvance(text) + chrome > box_->width()) {
            font.setPixelSize(--size);
        }
        box_->setFont(font);
        box_->setText(text);
    }
    std::string caption() const override { return box_->text().toStdString(); }
    void setEnabled(bool enabled) override { box_->setEnabled(enabled); }
    bool enabled() const override { return box_->isEnabled(); }
    Box* widget() const { return box_; }

  protected:
    Box* box_;
};

using QtButton = QtButtonOf<QPushButton, Button>;

class QtCheckBox final : public QtButtonOf<QCheckBox, CheckBox> {
  public:
    using QtButtonOf::QtButtonOf;
    bool checked() const override { return box_->isChecked(); }
    void setChecked(bool checked) override { box_->setChecked(checked); }
};

// A progress bar for 64-bit counts: QProgressBar counts in int, so large ones are scaled down.
class QtProgressBar final : public ProgressBar {
  public:
    explicit QtProgressBar(QWidget* window);
    void setVisible(bool visible) override { bar_->setVisible(visible); }
    bool visible() const override { return !bar_->isHidden(); }
    void setMaximum(std::int64_t maximum) override;
    void setPosition(std::int64_t position) override;
    std::int64_t position() const override { return position_; }
    QProgressBar* widget() const { return bar_; }

  private:
    QProgressBar* bar_;
    std::int64_t maximum_ = 100;
    std::int64_t position_ = 0;
    std::int64_t divisor_ = 1;  // maximum_ / divisor_ fits in an int
};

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
        // A button or the check box clicked.
        std::function<void(ControlId control)> clicked;
        // The window system gave the client area another size than the program set.
        std::function<void(int width, int height)> resized;
    };

    explicit MainWindow(QtCanvas& canvas);
    void setHandlers(Handlers handlers);
    // Places the window in the middle of the screen's free area; called before it is shown.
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
    LineEdit& nameBox() override { return edt_; }
    Label& lbl() override { return lbl_; }
    TextBox& memo() override { return memo_; }
    Button& btnag() override { return btnag_; }
    Button& btnchange() override { return btnchange_; }
    Button& btndisag() override { return btndisag_; }
    CheckBox& check() override { return check_; }
    ProgressBar& pgb1() override { return pgb1_; }
    EditBox& Memo1() override { return memo1_; }
    Button& btnsend() override { return btnsend_; }
    void terminate() override;
    void showError(const std::string& message) override;
    void showMessage(const std::string& message) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Follows the pixel density of the screen the window is on: the picture is drawn anew at the
    // new ratio from then on, and the cursors come from the pictures made for it.
    void followPixelRatio();
    // The widgets whose key presses the window sees first.
    bool previews(const QObject* widget) const;
    // Hands the program the client size the window system settled on, unless it has it already.
    void reportSize();

    QtCanvas& canvas_;
    Cursor cursor_ = Cursor::Default;
    qreal cursorRatio_ = 0;  // the pixel ratio the cursor was made for
    bool cursorSet_ = false;
    SurfaceWidget* surface_;
    QtLineEdit edt_;
    QtLabel lbl_;
    QtTextBox memo_;
    QtButton btnchange_;
    QtButton btnag_;
    QtCheckBox check_;
    QtButton btndisag_;
    QtProgressBar pgb1_;
    QtEditBox memo1_;
    QtButton btnsend_;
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
