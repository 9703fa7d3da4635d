#pragma once

// The controls over the Qt window's surface: each a Qt widget that the window owns as its child
// and that the control deletes when its maker lets it go.

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/window.h"

namespace coilix {

// The font given, or the window's own when no family is given.
QFont controlFont(const QWidget& window, const ControlFont& font);

// The name box: a QLineEdit over the surface.
class QtLineEdit final : public LineEdit {
  public:
    explicit QtLineEdit(QWidget* window);
    void setVisible(bool visible) override;
    bool visible() const override { return !edit_->isHidden(); }
    void setBounds(int left, int top, int width, int height) override;
    void setFontSize(int points) override;
    std::string text() const override { return edit_->text().toStdString(); }
    void setText(const std::string& text) override { edit_->setText(QString::fromStdString(text)); }
    void setLimit(std::size_t characters, Accepts accepts) override;
    QLineEdit* widget() const { return edit_; }

  private:
    QWidget* window_;
    QLineEdit* edit_;
};

// A control's widget, deleted with the control unless the window has deleted it already.
template <class Widget>
class OwnedWidget {
  public:
    explicit OwnedWidget(Widget* widget) : widget_(widget) {}
    ~OwnedWidget() { delete widget_.data(); }
    OwnedWidget(const OwnedWidget&) = delete;
    OwnedWidget& operator=(const OwnedWidget&) = delete;
    Widget* operator->() const { return widget_.data(); }
    Widget* get() const { return widget_.data(); }

  private:
    QPointer<Widget> widget_;
};

// A label that is never narrower than its text.
class QtLabel final : public Label {
  public:
    QtLabel(QWidget* window, Bounds bounds, const ControlFont& font);
    void setVisible(bool visible) override { label_->setVisible(visible); }
    bool visible() const override { return !label_->isHidden(); }
    void setBounds(int left, int top, int width, int height) override;
    void setText(const std::string& text) override;
    std::string text() const override { return label_->text().toStdString(); }
    QLabel* widget() const { return label_.get(); }

  private:
    // Takes the width of the bounds, or the text's when that is wider.
    void fitText();

    OwnedWidget<QLabel> label_;
    QRect least_;  // the bounds given
};

class QtTextBox final : public TextBox {
  public:
    QtTextBox(QWidget* window, Bounds bounds, const ControlFont& font);
    void setVisible(bool visible) override { edit_->setVisible(visible); }
    bool visible() const override { return !edit_->isHidden(); }
    void setBounds(int left, int top, int width, int height) override {
        edit_->setGeometry(left, top, width, height);
    }
    void clear() override { edit_->clear(); }
    void appendLine(const std::string& line) override;
    void scrollToTop() override;
    QPlainTextEdit* widget() const { return edit_.get(); }

  private:
    OwnedWidget<QPlainTextEdit> edit_;
};

// The feedback box: an editable QPlainTextEdit over the surface that wraps at its width.
class QtEditBox final : public EditBox {
  public:
    // `onPress` runs on a left press of the mouse in the box, before the box places its caret.
    QtEditBox(QWidget* window, Bounds bounds, const ControlFont& font,
              std::function<void()> onPress);
    void setVisible(bool visible) override;
    bool visible() const override { return !edit_->isHidden(); }
    void setBounds(int left, int top, int width, int height) override {
        edit_->setGeometry(left, top, width, height);
    }
    void clear() override;
    void setText(const std::string& text) override;
    std::vector<std::string> lines() const override;
    void setLimit(Fits fits) override { fits_ = std::move(fits); }
    QPlainTextEdit* widget() const { return edit_.get(); }

  private:
    // The lines the box would show for this text at its present width, without putting it in.
    std::vector<std::string> linesFor(const QString& text) const;
    // After the player's edit put `added` characters at `from`: cuts them to the most whole
    // characters with which the lines still fit.
    void keepWithinLimit(int from, int added);

    QWidget* window_;
    OwnedWidget<QPlainTextEdit> edit_;
    Fits fits_;
    bool ownEdit_ = false;  // the text changes by the program's hand, not the player's
    int editFrom_ = 0, editAdded_ = 0;
};

// A push button or a check box: `Box` is the Qt widget, `Interface` what the program sees.
template <class Box, class Interface>
class QtButtonOf : public Interface {
  public:
    QtButtonOf(QWidget* window, Bounds bounds, std::function<void()> onClick)
        : box_(new Box(window)) {
        box_->hide();
        box_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
        QObject::connect(box_.get(), &QAbstractButton::clicked, box_.get(),
                         [onClick = std::move(onClick)] { onClick(); });
    }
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
    Box* widget() const { return box_.get(); }

  protected:
    OwnedWidget<Box> box_;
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
    QtProgressBar(QWidget* window, Bounds bounds);
    void setVisible(bool visible) override { bar_->setVisible(visible); }
    bool visible() const override { return !bar_->isHidden(); }
    void setBounds(int left, int top, int width, int height) override {
        bar_->setGeometry(left, top, width, height);
    }
    void setMaximum(std::int64_t maximum) override;
    void setPosition(std::int64_t position) override;
    std::int64_t position() const override { return position_; }
    QProgressBar* widget() const { return bar_.get(); }

  private:
    OwnedWidget<QProgressBar> bar_;
    std::int64_t maximum_ = 100;
    std::int64_t position_ = 0;
    std::int64_t divisor_ = 1;  // maximum_ / divisor_ fits in an int
};

}  // namespace coilix
