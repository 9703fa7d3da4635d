#include "platform/qt/controls.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QValidator>
#include <algorithm>
#include <climits>

namespace coilix {

QtLineEdit::QtLineEdit(QWidget* window) : window_(window), edit_(new QLineEdit(window)) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(27);
    edit_->setFont(font);
    edit_->setGeometry(10, 420, 580, 41);
    edit_->hide();
}

void QtLineEdit::setVisible(bool visible) {
    edit_->setVisible(visible);
    if (visible) {
        edit_->setFocus();
        // Qt selects the text only when the focus comes by the Tab key.
        edit_->selectAll();
    } else {
        window_->setFocus();
    }
}

namespace {

// The characters (code points) of a text, counted without splitting a surrogate pair.
qsizetype characters(const QString& text) {
    qsizetype count = 0;
    for (const QChar c : text) count += !c.isLowSurrogate();
    return count;
}

// Keeps a line edit to a limit. Qt hands it the whole text after every edit, with the caret after
// what the edit put in; it finds what the edit added by comparing with the text it let through
// last (the common end up to the caret, then the common beginning), keeps of that the accepted
// characters there is room for, and hands back the result, which the line edit then shows.
class LimitValidator final : public QValidator {
  public:
    LimitValidator(QObject* parent, qsizetype limit, LineEdit::Accepts accepts)
        : QValidator(parent), limit_(limit), accepts_(std::move(accepts)) {}

    State validate(QString& input, int& position) const override {
        const QString& before = before_;
        // The caret stands after what an edit put in: the text after it is the old text's end.
        const qsizetype afterCaret =
            input.size() - std::clamp<qsizetype>(position, 0, input.size());
        qsizetype tail = 0;
        while (tail < before.size() && tail < afterCaret &&
               before[before.size() - 1 - tail] == input[input.size() - 1 - tail]) {
            ++tail;
        }
        qsizetype head = 0;
        while (head < before.size() - tail && head < input.size() - tail &&
               before[head] == input[head]) {
            ++head;
        }
        // Never between the two halves of a pair (the caret never is).
        if (head > 0 && input[head - 1].isHighSurrogate()) --head;
        const QString added = input.mid(head, input.size() - head - tail);
        qsizetype room = limit_ - characters(input.left(head)) - characters(input.right(tail));
        QString kept;
        for (qsizetype i = 0; i < added.size();) {
            const bool pair =
                added[i].isHighSurrogate() && i + 1 < added.size() && added[i + 1].isLowSurrogate();
            const char32_t code =
                pair ? QChar::surrogateToUcs4(added[i], added[i + 1]) : added[i].unicode();
            const qsizetype length = pair ? 2 : 1;
            if (room > 0 && (!accepts_ || accepts_(code))) {
                kept += added.mid(i, length);
                --room;
            }
            i += length;
        }
        // The caret keeps its place after the edit, or within what was kept of it.
        const qsizetype end = head + added.size();
        qsizetype caret = position;
        if (caret >= end) {
            caret -= added.size() - kept.size();
        } else if (caret > head) {
            caret = head + std::min(caret - head, kept.size());
        }
        input = input.left(head) + kept + input.right(tail);
        position = static_cast<int>(std::clamp<qsizetype>(caret, 0, input.size()));
        before_ = input;
        return Acceptable;
    }

  private:
    qsizetype limit_;
    LineEdit::Accepts accepts_;
    mutable QString before_;
};

}  // namespace

void QtLineEdit::setLimit(std::size_t characters, Accepts accepts) {
    const QString text = edit_->text();
    delete edit_->validator();
    edit_->setValidator(new LimitValidator(
        edit_, static_cast<qsizetype>(std::min<std::size_t>(characters, INT_MAX)),
        std::move(accepts)));
    // The text already there is kept to the new limit as well.
    edit_->clear();
    edit_->setText(text);
}

void QtLineEdit::setBounds(int left, int top, int width, int height) {
    edit_->setGeometry(left, top, width, height);
}

void QtLineEdit::setFontSize(int points) {
    QFont font = edit_->font();
    font.setPixelSize(std::max(1, (points * 96 + 36) / 72));
    edit_->setFont(font);
}

QFont controlFont(const QWidget& window, const ControlFont& font) {
    if (font.family.empty()) return window.font();
    QFont chosen(QString::fromStdString(font.family));
    chosen.setPixelSize(font.pixelSize);
    return chosen;
}

namespace {

QRect rectOf(Bounds bounds) {
    return QRect(bounds.left, bounds.top, bounds.width, bounds.height);
}

// Runs a handler on a left press of the mouse on the watched widget, before the widget sees it.
class PressWatcher final : public QObject {
  public:
    PressWatcher(QWidget* watched, std::function<void()> onPress)
        : QObject(watched), onPress_(std::move(onPress)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            onPress_();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> onPress_;
};

}  // namespace

QtLabel::QtLabel(QWidget* window, Bounds bounds, const ControlFont& font)
    : label_(new QLabel(window)), least_(rectOf(bounds)) {
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(controlFont(*window, font));
    label_->setGeometry(least_);
    label_->hide();
}

void QtLabel::setBounds(int left, int top, int width, int height) {
    least_ = QRect(left, top, width, height);
    label_->setGeometry(least_);
    fitText();
}

void QtLabel::setText(const std::string& text) {
    label_->setText(QString::fromStdString(text));
    fitText();
}

// Wider when the text needs it, never cut.
void QtLabel::fitText() {
    label_->resize(std::max(least_.width(), label_->sizeHint().width()), least_.height());
}

QtTextBox::QtTextBox(QWidget* window, Bounds bounds, const ControlFont& font)
    : edit_(new QPlainTextEdit(window)) {
    edit_->setReadOnly(true);
    edit_->setFont(controlFont(*window, font));
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setGeometry(rectOf(bounds));
    edit_->hide();
}

void QtTextBox::appendLine(const std::string& line) {
    edit_->appendPlainText(QString::fromStdString(line));
}

void QtTextBox::scrollToTop() {
    edit_->moveCursor(QTextCursor::Start);
    edit_->verticalScrollBar()->setValue(0);
}

QtEditBox::QtEditBox(QWidget* window, Bounds bounds, const ControlFont& font,
                     std::function<void()> onPress)
    : window_(window), edit_(new QPlainTextEdit(window)) {
    edit_->setFont(controlFont(*window, font));
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width the text wraps at stays the same when the text outgrows the box, so the lines the
    // limit was checked on are the lines that are sent.
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setGeometry(rectOf(bounds));
    edit_->hide();
    // The presses land on the box's viewport.
    new PressWatcher(edit_->viewport(), std::move(onPress));
    // The change is known before the box has laid it out, and cut once it has.
    QObject::connect(edit_->document(), &QTextDocument::contentsChange, edit_.get(),
                     [this](int from, int, int added) {
                         if (!ownEdit_) editFrom_ = from, editAdded_ = added;
                     });
    QObject::connect(edit_.get(), &QPlainTextEdit::textChanged, edit_.get(), [this] {
        if (ownEdit_ || editAdded_ == 0) return;
        const int from = editFrom_, added = editAdded_;
        editAdded_ = 0;
        keepWithinLimit(from, added);
    });
}

void QtEditBox::clear() {
    ownEdit_ = true;
    edit_->clear();
    ownEdit_ = false;
}

void QtEditBox::setText(const std::string& text) {
    ownEdit_ = true;
    edit_->setPlainText(QString::fromStdString(text));
    ownEdit_ = false;
}

void QtEditBox::setVisible(bool visible) {
    if (!visible && edit_->hasFocus()) window_->setFocus();
    edit_->setVisible(visible);
}

namespace {

// The document's paragraphs as the rows its layout shows, each a line; no line for an empty last
// row.
std::vector<std::string> rowsOf(const QTextDocument& document) {
    std::vector<std::string> rows;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The plain-text layout lays a block out only when it is needed; this does it now.
        layout->blockBoundingRect(block);
        const QTextLayout* wrapped = block.layout();
        const QString paragraph = block.text();
        if (wrapped == nullptr || wrapped->lineCount() == 0) {
            rows.push_back(paragraph.toStdString());
            continue;
        }
        for (int i = 0; i < wrapped->lineCount(); ++i) {
            const QTextLine row = wrapped->lineAt(i);
            rows.push_back(paragraph.mid(row.textStart(), row.textLength()).toStdString());
        }
    }
    if (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

}  // namespace

std::vector<std::string> QtEditBox::lines() const {
    return rowsOf(*edit_->document());
}

// Each paragraph laid out as the box's plain-text layout does it: the box's font and wrapping, and
// rows as wide as the box's own.
std::vector<std::string> QtEditBox::linesFor(const QString& text) const {
    const QTextDocument* document = edit_->document();
    const QTextBlock first = document->begin();
    document->documentLayout()->blockBoundingRect(first);
    const qreal width =
        first.layout()->lineCount() > 0 ? first.layout()->lineAt(0).width() : qreal(INT_MAX);
    std::vector<std::string> rows;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, document->defaultFont());
        layout.setTextOption(document->defaultTextOption());
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width);
            rows.push_back(paragraph.mid(row.textStart(), row.textLength()).toStdString());
        }
        layout.endLayout();
    }
    if (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

void QtEditBox::keepWithinLimit(int from, int added) {
    if (!fits_ || fits_(lines())) return;
    const QString text = edit_->toPlainText();
    from = std::clamp(from, 0, static_cast<int>(text.size()));
    added = std::clamp(added, 0, static_cast<int>(text.size()) - from);
    const QString before = text.left(from);
    const QString inserted = text.mid(from, added);
    const QString after = text.mid(from + added);
    // Where each whole character of the inserted text ends: never inside a surrogate pair.
    std::vector<int> ends;
    for (int i = 1; i <= inserted.size(); ++i) {
        if (i == inserted.size() || !inserted[i].isLowSurrogate()) ends.push_back(i);
    }
    const auto fitsWith = [&](std::size_t characters) {
        const int kept = characters == 0 ? 0 : ends[characters - 1];
        return fits_(linesFor(before + inserted.left(kept) + after));
    };
    // Steps that double, then halving between the last that fitted and the first that did not,
    // so that a paste far over the limit is laid out only a few times near the length kept.
    std::size_t low = 0, high = 1;
    while (high <= ends.size() && fitsWith(high)) low = high, high *= 2;
    high = std::min(high, ends.size() + 1);
    while (high - low > 1) {
        const std::size_t mid = low + (high - low) / 2;
        (fitsWith(mid) ? low : high) = mid;
    }
    const int kept = low == 0 ? 0 : ends[low - 1];
    ownEdit_ = true;
    QTextCursor cursor(edit_->document());
    // Part of the player's edit, undone with it.
    cursor.joinPreviousEditBlock();
    cursor.setPosition(from + kept);
    cursor.setPosition(from + added, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    // Should the box lay the rest out otherwise than the probe did, none of the edit stays.
    if (!fits_(lines())) {
        cursor.setPosition(from);
        cursor.setPosition(from + kept, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    ownEdit_ = false;
}

QtProgressBar::QtProgressBar(QWidget* window, Bounds bounds) : bar_(new QProgressBar(window)) {
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setGeometry(rectOf(bounds));
    bar_->hide();
}

void QtProgressBar::setMaximum(std::int64_t maximum) {
    maximum_ = std::max<std::int64_t>(0, maximum);
    divisor_ = maximum_ / INT_MAX + 1;
    bar_->setMaximum(static_cast<int>(maximum_ / divisor_));
    setPosition(position_);
}

void QtProgressBar::setPosition(std::int64_t position) {
    position_ = position;
    bar_->setValue(static_cast<int>(std::clamp<std::int64_t>(position, 0, maximum_) / divisor_));
}

}  // namespace coilix
