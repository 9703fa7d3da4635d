#include "platform/qt/main_window.h"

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
#include <QWindow>
#include <algorithm>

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

namespace {

constexpr Qt::WindowFlags kFramed = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags kFrameless = Qt::Window | Qt::FramelessWindowHint;
// Room above the client area that a title bar seldom needs more of.
constexpr int kTitleBarRoom = 48;

}  // namespace

MainWindow::MainWindow(QtCanvas& canvas)
    : QWidget(nullptr, kFramed),
      canvas_(canvas),
      surface_(new SurfaceWidget(canvas, this)),
      nameBox_(this) {
    surface_->setGeometry(0, 0, canvas.width(), canvas.height());
    surface_->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_QuitOnClose);
    // The client area beside the surface shows the background colour.
    setAutoFillBackground(true);
    nameBox_.widget()->setObjectName(QStringLiteral("nameBox"));
    preview(nameBox_.widget());
}

bool MainWindow::previews(const QObject* widget) const {
    return std::any_of(
        previewed_.begin(), previewed_.end(),
        [widget](const QPointer<QWidget>& previewed) { return previewed == widget; });
}

void MainWindow::preview(QWidget* widget) {
    // The controls deleted meanwhile leave empty places.
    previewed_.removeAll(nullptr);
    previewed_.append(widget);
    widget->installEventFilter(this);
}

std::function<void()> MainWindow::asEvent(std::function<void()> handler) {
    return [this, handler = std::move(handler)] {
        if (!handler) return;
        if (handlers_.control) {
            handlers_.control(handler);
        } else {
            handler();
        }
    };
}

std::unique_ptr<Label> MainWindow::addLabel(Bounds bounds, const ControlFont& font) {
    return std::make_unique<QtLabel>(this, bounds, font);
}

std::unique_ptr<TextBox> MainWindow::addTextBox(Bounds bounds, const ControlFont& font) {
    auto box = std::make_unique<QtTextBox>(this, bounds, font);
    preview(box->widget());
    return box;
}

std::unique_ptr<Button> MainWindow::addButton(Bounds bounds, std::function<void()> onClick) {
    auto button = std::make_unique<QtButton>(this, bounds, asEvent(std::move(onClick)));
    preview(button->widget());
    return button;
}

std::unique_ptr<CheckBox> MainWindow::addCheckBox(Bounds bounds, std::function<void()> onClick) {
    auto box = std::make_unique<QtCheckBox>(this, bounds, asEvent(std::move(onClick)));
    preview(box->widget());
    return box;
}

std::unique_ptr<ProgressBar> MainWindow::addProgressBar(Bounds bounds) {
    return std::make_unique<QtProgressBar>(this, bounds);
}

std::unique_ptr<EditBox> MainWindow::addEditBox(Bounds bounds, const ControlFont& font,
                                                std::function<void()> onPress) {
    auto box = std::make_unique<QtEditBox>(this, bounds, font, asEvent(std::move(onPress)));
    preview(box->widget());
    return box;
}

void MainWindow::setHandlers(Handlers handlers) {
    handlers_ = std::move(handlers);
    surface_->onPress = handlers_.press;
    surface_->onMove = handlers_.move;
}

void MainWindow::terminate() {
    terminating_ = true;
    if (handlers_.ending) handlers_.ending();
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

QPoint placeOnScreen(const QRect& area, const QSize& frame, const QPoint& wanted) {
    // The far edges first, so that a window larger than the area keeps its near ones on it.
    const int x =
        std::max(area.left(), std::min(wanted.x(), area.left() + area.width() - frame.width()));
    const int y =
        std::max(area.top(), std::min(wanted.y(), area.top() + area.height() - frame.height()));
    return QPoint(x, y);
}

QRect MainWindow::freeArea() const {
    const QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    return where != nullptr ? where->availableGeometry() : QRect();
}

void MainWindow::centreOnScreen() {
    const QRect area = freeArea();
    if (area.isEmpty()) return;
    // The frame as it is now: none before the window has been shown with one.
    const QSize frame = frameGeometry().size();
    // move() places the frame's top-left corner, also on a window manager that adds a frame.
    move(placeOnScreen(area, frame,
                       QPoint(area.x() + (area.width() - frame.width()) / 2,
                              area.y() + (area.height() - frame.height()) / 2)));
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
    // frame where the old one was, so the client area is placed where it was. Where that leaves
    // no room for a title bar above it (a screen lower than the window), the frame's top-left
    // corner goes where the client's was instead, moved onto the screen: the frame's size is not
    // known before the window manager has drawn it.
    setWindowFlags(framed ? kFramed : kFrameless);
    if (!shown) return;
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QRect area = freeArea();
        if (framed && !area.isEmpty() && client.top() - area.top() < kTitleBarRoom) {
            move(placeOnScreen(area, client.size(), client.topLeft()));
        } else {
            setGeometry(client);
        }
    }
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
    colours.setColor(QPalette::Window, QColor::fromRgb(static_cast<int>((color >> 16) & 0xFF),
                                                       static_cast<int>((color >> 8) & 0xFF),
                                                       static_cast<int>(color & 0xFF)));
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
        if (watched == nameBox_.widget() && handlers_.nameBoxKeyDown)
            handlers_.nameBoxKeyDown(code);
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
