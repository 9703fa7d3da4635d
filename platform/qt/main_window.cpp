#include "platform/qt/main_window.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWindow>
#include <climits>

#include "platform/qt/keymap.h"

namespace coilix {

namespace {

// The program's cursor, from the picture drawn for the window's pixel density.
QCursor customCursor(const QWidget& window, const char* name, int hotX, int hotY,
                     Qt::CursorShape fallback) {
    const bool dense = window.devicePixelRatioF() > 1;
    // Read as an image: a pixmap loaded by name would go to the pixmap cache, whose clean-up
    // timer would wake the program half a minute later.
    const QImage image(QStringLiteral(":/cursors/%1%2.png")
                           .arg(QLatin1String(name), dense ? QStringLiteral("@2x") : QString()));
    if (image.isNull()) return QCursor(fallback);
    QPixmap picture = QPixmap::fromImage(image);
    if (dense) picture.setDevicePixelRatio(2);
    return QCursor(picture, hotX, hotY);
}

}  // namespace

SurfaceWidget::SurfaceWidget(QtCanvas& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas), presenter_(canvas) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::present() {
    if (followCanvasSize()) return;
    const std::vector<QRect>& changes = presenter_.changes();
    if (changes.empty()) return;
    QRegion region;
    region.setRects(changes.data(), static_cast<int>(changes.size()));
    repaint(region);
}

bool SurfaceWidget::followCanvasSize() {
    const QRect area(0, 0, canvas_.width(), canvas_.height());
    if (geometry() == area) return false;
    setGeometry(area);
    presenter_.changes();  // the picture as it stands is what the window shows from now on
    repaint();
    return true;
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage& image = canvas_.image();
    const qreal ratio = canvas_.ratio();
    for (const QRect& area : event->region()) {
        painter.drawImage(area, image,
                          QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                                 area.height() * ratio));
    }
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (onPress) onPress(at.x(), at.y());
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (onMove) onMove(at.x(), at.y());
}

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
    } else {
        window_->setFocus();
    }
}

void QtLineEdit::setBounds(int left, int top, int width, int height) {
    edit_->setGeometry(left, top, width, height);
}

void QtLineEdit::setFontSize(int points) {
    QFont font = edit_->font();
    font.setPixelSize(std::max(1, (points * 96 + 36) / 72));
    edit_->setFont(font);
}

namespace {

QFont tahoma(int pixelSize) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    return font;
}

constexpr QRect kLabelArea(8, 8, 241, 33);

}  // namespace

QtLabel::QtLabel(QWidget* window) : label_(new QLabel(window)) {
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(tahoma(27));
    label_->setGeometry(kLabelArea);
    label_->hide();
}

void QtLabel::setText(const std::string& text) {
    label_->setText(QString::fromStdString(text));
    // Wider when the text needs it, never cut.
    label_->resize(std::max(kLabelArea.width(), label_->sizeHint().width()), kLabelArea.height());
}

QtTextBox::QtTextBox(QWidget* window) : edit_(new QPlainTextEdit(window)) {
    edit_->setReadOnly(true);
    edit_->setFont(tahoma(16));
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setGeometry(0, 47, 600, 499);
    edit_->hide();
}

void QtTextBox::appendLine(const std::string& line) {
    edit_->appendPlainText(QString::fromStdString(line));
}

void QtTextBox::scrollToTop() {
    edit_->moveCursor(QTextCursor::Start);
    edit_->verticalScrollBar()->setValue(0);
}

QtEditBox::QtEditBox(QWidget* window) : window_(window), edit_(new QPlainTextEdit(window)) {
    edit_->setFont(tahoma(16));
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width the text wraps at stays the same when the text outgrows the box, so the lines the
    // limit was checked on are the lines that are sent.
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setGeometry(193, 240, 185, 89);
    edit_->hide();
    // The change is known before the box has laid it out, and cut once it has.
    QObject::connect(edit_->document(), &QTextDocument::contentsChange, edit_,
                     [this](int from, int, int added) {
                         if (!ownEdit_) editFrom_ = from, editAdded_ = added;
                     });
    QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this] {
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

QtProgressBar::QtProgressBar(QWidget* window) : bar_(new QProgressBar(window)) {
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setGeometry(0, 544, 600, 56);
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

namespace {

constexpr Qt::WindowFlags kFramed = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags kFrameless = Qt::Window | Qt::FramelessWindowHint;

}  // namespace

MainWindow::MainWindow(QtCanvas& canvas)
    : QWidget(nullptr, kFramed),
      canvas_(canvas),
      surface_(new SurfaceWidget(canvas, this)),
      edt_(this),
      lbl_(this),
      memo_(this),
      btnchange_(this),
      btnag_(this),
      check_(this),
      btndisag_(this),
      pgb1_(this),
      memo1_(this),
      btnsend_(this) {
    surface_->setGeometry(0, 0, canvas.width(), canvas.height());
    surface_->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_QuitOnClose);
    // The client area beside the surface shows the background colour.
    setAutoFillBackground(true);

    btnchange_.widget()->setGeometry(175, 552, 250, 25);
    btnag_.widget()->setGeometry(0, 575, 75, 25);
    btnag_.widget()->setEnabled(false);
    check_.widget()->setGeometry(81, 575, 369, 25);
    btndisag_.widget()->setGeometry(525, 575, 75, 25);
    btnsend_.widget()->setGeometry(248, 389, 75, 25);

    edt_.widget()->setObjectName(QStringLiteral("edt"));
    lbl_.widget()->setObjectName(QStringLiteral("lbl"));
    memo_.widget()->setObjectName(QStringLiteral("memo"));
    pgb1_.widget()->setObjectName(QStringLiteral("pgb1"));
    memo1_.widget()->setObjectName(QStringLiteral("Memo1"));
    const struct {
        QAbstractButton* button;
        ControlId id;
        const char* name;
    } buttons[] = {
        {check_.widget(), ControlId::Check, "check"},
        {btnag_.widget(), ControlId::BtnAg, "btnag"},
        {btnchange_.widget(), ControlId::BtnChange, "btnchange"},
        {btndisag_.widget(), ControlId::BtnDisag, "btndisag"},
        {btnsend_.widget(), ControlId::BtnSend, "btnsend"},
    };
    for (const auto& [button, id, name] : buttons) {
        button->setObjectName(QLatin1String(name));
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            if (handlers_.clicked) handlers_.clicked(id);
        });
    }
    edt_.widget()->installEventFilter(this);
    memo_.widget()->installEventFilter(this);
    memo1_.widget()->installEventFilter(this);
    // The presses land on the box's viewport.
    memo1_.widget()->viewport()->installEventFilter(this);
}

void MainWindow::setHandlers(Handlers handlers) {
    handlers_ = std::move(handlers);
    surface_->onPress = handlers_.press;
    surface_->onMove = handlers_.move;
}

void MainWindow::terminate() {
    terminating_ = true;
    showPendingErrors();
    QCoreApplication::exit(0);
}

void MainWindow::showError(const std::string& message) {
    const QString text = QString::fromStdString(message);
    if (!pendingErrors_.contains(text)) pendingErrors_.append(text);
    if (errorsScheduled_) return;
    errorsScheduled_ = true;
    QMetaObject::invokeMethod(
        this, [this] { showPendingErrors(); }, Qt::QueuedConnection);
}

void MainWindow::showMessage(const std::string& message) {
    QMetaObject::invokeMethod(
        this,
        [this, text = QString::fromStdString(message)] {
            QMessageBox::information(this, QStringLiteral("Coilix"), text);
        },
        Qt::QueuedConnection);
}

// The boxes open after the handler that reported the failure has finished, never in the middle
// of its drawing; failures reported while a box is open follow when it closes.
void MainWindow::showPendingErrors() {
    errorsScheduled_ = false;
    if (showingErrors_) return;
    showingErrors_ = true;
    while (!pendingErrors_.isEmpty()) {
        const QString text = pendingErrors_.join(QStringLiteral("\n\n"));
        pendingErrors_.clear();
        QMessageBox::critical(this, QStringLiteral("Coilix"), text);
    }
    showingErrors_ = false;
}

void MainWindow::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void MainWindow::centreOnScreen() {
    const QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (where == nullptr) return;
    const QRect area = where->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWindow* handle = windowHandle(); handle != nullptr) {
        connect(handle, &QWindow::screenChanged, this, &MainWindow::followPixelRatio,
                Qt::UniqueConnection);
    }
    followPixelRatio();
}

void MainWindow::followPixelRatio() {
    const qreal ratio = devicePixelRatioF();
    if (ratio == canvas_.ratio()) return;
    canvas_.resize(canvas_.width(), canvas_.height(), ratio);
    surface_->present();
    setCursor(cursor_);
}

void MainWindow::setCursor(Cursor cursor) {
    const qreal ratio = devicePixelRatioF();
    // The pointer is set on every movement over the surface: unchanged, it costs nothing.
    if (cursorSet_ && cursor == cursor_ && ratio == cursorRatio_) return;
    cursorSet_ = true;
    cursor_ = cursor;
    cursorRatio_ = ratio;
    switch (cursor) {
        case Cursor::Default:
            QWidget::setCursor(Qt::ArrowCursor);
            break;
        case Cursor::HandPoint:
            QWidget::setCursor(Qt::PointingHandCursor);
            break;
        case Cursor::AppStart:
            QWidget::setCursor(Qt::BusyCursor);
            break;
        case Cursor::Hidden:
            QWidget::setCursor(Qt::BlankCursor);
            break;
        case Cursor::Custom1:
            QWidget::setCursor(customCursor(*this, "defcursor", 0, 0, Qt::ArrowCursor));
            break;
        case Cursor::Custom2:
            QWidget::setCursor(customCursor(*this, "hnpcursor", 5, 0, Qt::PointingHandCursor));
            break;
        case Cursor::Custom3:
            QWidget::setCursor(customCursor(*this, "trfcursor", 0, 0, Qt::ArrowCursor));
            break;
    }
}

namespace {

// An icon of one picture that hands it out as it is. Qt's own icons keep the pictures they hand
// out in the pixmap cache, whose clean-up timer would wake the idle program every half minute.
class PlainIcon final : public QIconEngine {
  public:
    explicit PlainIcon(QPixmap picture) : picture_(std::move(picture)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->drawPixmap(rect, picture_);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (size == picture_.size()) return picture_;
        return picture_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {picture_.size()}; }
    QIconEngine* clone() const override { return new PlainIcon(picture_); }

  private:
    QPixmap picture_;
};

}  // namespace

// The 256-pixel picture serves every size a title bar or task list asks for. The 512-pixel one
// is left out: Qt converts a picture that large on worker threads, which then wake the idle
// program half a minute later to end.
void MainWindow::setIcon(const std::string& resourceName) {
    const QString name = QString::fromStdString(resourceName);
    for (const QString& base : {name, name.toLower()}) {
        const QImage picture(QStringLiteral(":/pictures/%1.png").arg(base));
        if (!picture.isNull()) {
            setWindowIcon(QIcon(new PlainIcon(QPixmap::fromImage(picture))));
            return;
        }
    }
}

void MainWindow::setFramed(bool framed) {
    if (windowFlags().testFlag(Qt::FramelessWindowHint) != framed) return;
    const bool shown = isVisible();
    const QRect client = geometry();
    // Qt hides a window whose flags change; shown again, a window manager would put the new
    // frame where the old one was, so the client area is placed where it was.
    setWindowFlags(framed ? kFramed : kFrameless);
    if (!shown) return;
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) setGeometry(client);
    show();
}

void MainWindow::pinClientSize(int width, int height) {
    programSize_ = QSize(width, height);
    const bool maximised = windowState() & Qt::WindowMaximized;
    if (maximised) {
        if (isVisible()) {
            showNormal();
        } else {
            setWindowState(windowState() & ~Qt::WindowMaximized);
        }
    }
    // Equal least and greatest sizes: no window manager lets the player drag the border.
    setFixedSize(programSize_);
    // Back where it was before it was maximised, not in the corner the maximised window filled.
    if (maximised) setGeometry(QRect(normalPlace_, programSize_));
}

// The window system may take its time to maximise a window, or without a window manager never
// do it: the window takes the place and size it will have at once, and a different size that
// the window system settles on later comes as a resize.
Size MainWindow::maximise() {
    if (!(windowState() & Qt::WindowMaximized)) normalPlace_ = geometry().topLeft();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QRect client = geometry();
    const QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (where != nullptr) {
        // The frame as it is now; none before the window has been shown with one.
        const QRect frame = frameGeometry();
        client = where->availableGeometry().adjusted(
            client.left() - frame.left(), client.top() - frame.top(),
            client.right() - frame.right(), client.bottom() - frame.bottom());
    }
    programSize_ = client.size();
    setGeometry(client);
    if (isVisible()) {
        showMaximized();
    } else {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    return Size{client.width(), client.height()};
}

void MainWindow::setBackground(Color color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window,
                     QColor::fromRgb((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF));
    setPalette(colours);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    surface_->followCanvasSize();
    if (size() == programSize_ || sizeReportQueued_) return;
    // Reported once the window system's events are handled, never in the middle of the
    // program's own handler that changed the window.
    sizeReportQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { reportSize(); }, Qt::QueuedConnection);
}

void MainWindow::reportSize() {
    sizeReportQueued_ = false;
    // A pinned window keeps the size the program gave it; any other is a passing one.
    if (size() == programSize_ || minimumSize() == maximumSize()) return;
    programSize_ = size();
    if (handlers_.resized) handlers_.resized(programSize_.width(), programSize_.height());
}

bool MainWindow::previews(const QObject* widget) const {
    return widget == edt_.widget() || widget == memo_.widget() || widget == btnag_.widget() ||
           widget == btnchange_.widget() || widget == btndisag_.widget() ||
           widget == check_.widget() || widget == memo1_.widget() || widget == btnsend_.widget();
}

namespace {

ShiftState shiftOf(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    return ShiftState{mods.testFlag(Qt::ShiftModifier), mods.testFlag(Qt::ControlModifier),
                      mods.testFlag(Qt::AltModifier)};
}

}  // namespace

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // A key that a control with the focus left to its parent: the window has seen it already.
    if (const QWidget* focus = focusWidget();
        focus != nullptr && focus->isVisible() && previews(focus)) {
        return;
    }
    const int code = programKeyFor(event->key());
    if (!handlers_.keyDown) return QWidget::keyPressEvent(event);
    handlers_.keyDown(code, shiftOf(event));
}

// The window sees every key first, also those typed into the name box or pressed on a control;
// the name box then gets its own handler, and finally the control takes the key.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && previews(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = programKeyFor(key->key());
        if (handlers_.keyDown) handlers_.keyDown(code, shiftOf(key));
        if (watched == edt_.widget() && handlers_.nameBoxKeyDown) handlers_.nameBoxKeyDown(code);
    }
    // A click into the feedback box reaches the program before the box places its caret.
    if (event->type() == QEvent::MouseButtonPress && watched == memo1_.widget()->viewport() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && handlers_.clicked) {
        handlers_.clicked(ControlId::Memo1);
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (terminating_ || !handlers_.close || handlers_.close()) {
        showPendingErrors();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace coilix
