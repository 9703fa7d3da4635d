#include "platform/qt/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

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
    const std::vector<QRect>& changes = presenter_.changes();
    if (changes.empty()) return;
    QRegion region;
    region.setRects(changes.data(), static_cast<int>(changes.size()));
    repaint(region);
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

MainWindow::MainWindow(QtCanvas& canvas)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      canvas_(canvas),
      surface_(new SurfaceWidget(canvas, this)),
      edt_(this) {
    edt_.widget()->installEventFilter(this);
    surface_->setGeometry(0, 0, canvas.width(), canvas.height());
    surface_->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_QuitOnClose);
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

void MainWindow::setClientSize(int width, int height) {
    setFixedSize(width, height);
    surface_->setGeometry(0, 0, width, height);
}

namespace {

ShiftState shiftOf(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    return ShiftState{mods.testFlag(Qt::ShiftModifier), mods.testFlag(Qt::ControlModifier),
                      mods.testFlag(Qt::AltModifier)};
}

}  // namespace

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const int code = programKeyFor(event->key());
    if (!handlers_.keyDown) return QWidget::keyPressEvent(event);
    handlers_.keyDown(code, shiftOf(event));
}

// The window sees every key first, also those typed into the name box; the box then gets its own
// handler and finally edits its text.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edt_.widget() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = programKeyFor(key->key());
        if (handlers_.keyDown) handlers_.keyDown(code, shiftOf(key));
        if (handlers_.nameBoxKeyDown) handlers_.nameBoxKeyDown(code);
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
