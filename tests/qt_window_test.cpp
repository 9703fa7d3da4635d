// The Qt main window on Qt's offscreen platform: its two shapes, the controls' clicks and keys,
// and the surface beside the background.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "online/reports.h"
#include "platform/keys.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_canvas.h"

namespace coilix {
namespace {

// Handles events until the condition holds; false when it does not within five seconds.
template <class Condition>
bool waitFor(Condition condition) {
    const QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() {
        canvas.resize(600, 600, 1);
        MainWindow::Handlers handlers;
        handlers.keyDown = [this](int code, ShiftState) { keys.push_back(code); };
        handlers.nameBoxKeyDown = [this](int code) { nameBoxKeys.push_back(code); };
        handlers.clicked = [this](ControlId id) { clicks.push_back(id); };
        handlers.resized = [this](int w, int h) { resizes.emplace_back(w, h); };
        window.setHandlers(handlers);
    }
    void show() {
        window.show();
        ASSERT_TRUE(waitFor([&] { return window.windowHandle()->isExposed(); }));
    }
    QImage image;
    QtCanvas canvas{image};
    MainWindow window{canvas};
    std::vector<int> keys;
    std::vector<int> nameBoxKeys;
    std::vector<ControlId> clicks;
    std::vector<QSize> resizes;
};

// Guards the normal window: however it was before, it leaves the maximised state, back in its
// place, and its least and greatest sizes are equal, which is what keeps window managers from
// resizing it; it reports no size to the program.
TEST_F(WindowTest, APinnedWindowCannotBeResized) {
    window.pinClientSize(300, 200);
    window.centreOnScreen();
    show();
    const QPoint place = window.geometry().topLeft();
    for (const bool maximisedBefore : {false, true}) {
        if (maximisedBefore) window.maximise();
        window.pinClientSize(600, 600);
        EXPECT_FALSE(window.windowHandle()->windowState() & Qt::WindowMaximized) << maximisedBefore;
        EXPECT_EQ(window.minimumSize(), QSize(600, 600)) << maximisedBefore;
        EXPECT_EQ(window.maximumSize(), QSize(600, 600)) << maximisedBefore;
        EXPECT_EQ(window.windowHandle()->maximumSize(), window.windowHandle()->minimumSize());
        EXPECT_TRUE(waitFor([&] { return window.size() == QSize(600, 600); })) << maximisedBefore;
        EXPECT_EQ(window.geometry().topLeft(), place) << "back where it was";
    }
    // A size the window system forces on it passes, unreported.
    window.windowHandle()->resize(700, 500);
    EXPECT_TRUE(waitFor([&] { return window.size() == QSize(700, 500); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(resizes.empty()) << "neither the sizes the program set nor passing ones";
}

// Guards the maximised window: no size limits, the client at once as big as predicted, and a
// report only for a size the window system chose itself. Hidden, the window has no frame yet,
// so the prediction leaves none and the shown window's frame makes the client smaller; shown,
// the prediction holds and nothing is reported.
TEST_F(WindowTest, MaximiseTellsTheSizeAndReportsOnlyTheWindowSystemsOwn) {
    window.pinClientSize(300, 200);
    window.centreOnScreen();
    const Size unframed = window.maximise();
    EXPECT_EQ(window.minimumSize(), QSize(0, 0));
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.geometry(), QRect(area.topLeft(), QSize(unframed.width, unframed.height)))
        << "the whole free area of the screen";

    show();
    EXPECT_TRUE(window.isMaximized());
    ASSERT_TRUE(waitFor([&] { return !resizes.empty(); }));
    EXPECT_EQ(resizes, std::vector<QSize>{window.size()});
    EXPECT_NE(window.size(), QSize(unframed.width, unframed.height));

    window.pinClientSize(600, 600);
    const Size framed = window.maximise();
    EXPECT_TRUE(waitFor([&] { return window.size() == QSize(framed.width, framed.height); }));
    EXPECT_TRUE(area.contains(window.frameGeometry()));
    QCoreApplication::processEvents();
    EXPECT_EQ(resizes.size(), 1u);
}

// Guards the change of frame on a shown window, which Qt hides: it comes back with its client
// area in place, bare for the logo, and framed without a maximise button.
TEST_F(WindowTest, AFrameComesAndGoesWithTheWindowInPlace) {
    window.pinClientSize(600, 600);
    window.centreOnScreen();
    show();
    const QRect client = window.geometry();
    for (const bool framed : {false, true}) {
        window.setFramed(framed);
        EXPECT_TRUE(window.isVisible()) << framed;
        EXPECT_EQ(window.geometry(), client) << framed;
        const Qt::WindowFlags flags = window.windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), !framed) << framed;
        EXPECT_EQ(flags.testFlag(Qt::WindowTitleHint), framed) << framed;
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), framed) << framed;
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << framed;
    }
}

// Guards the controls' clicks: each reaches the program as itself, and the agree button, disabled
// at first, reaches it only once enabled.
TEST_F(WindowTest, EachControlsClickReachesTheProgram) {
    show();
    auto* agree = window.findChild<QAbstractButton*>(QStringLiteral("btnag"));
    ASSERT_NE(agree, nullptr);
    window.btnag().setVisible(true);
    EXPECT_FALSE(window.btnag().enabled());
    agree->click();
    EXPECT_TRUE(clicks.empty()) << "disabled at first";

    const struct {
        const char* name;
        Control& control;
        ControlId id;
    } cases[] = {
        {"check", window.check(), ControlId::Check},
        {"btnag", window.btnag(), ControlId::BtnAg},
        {"btnchange", window.btnchange(), ControlId::BtnChange},
        {"btndisag", window.btndisag(), ControlId::BtnDisag},
        {"btnsend", window.btnsend(), ControlId::BtnSend},
    };
    window.btnag().setEnabled(true);
    for (const auto& c : cases) {
        clicks.clear();
        c.control.setVisible(true);
        auto* button = window.findChild<QAbstractButton*>(QLatin1String(c.name));
        ASSERT_NE(button, nullptr) << c.name;
        button->click();
        EXPECT_EQ(clicks, std::vector<ControlId>{c.id}) << c.name;
    }
    EXPECT_TRUE(window.check().checked()) << "the click ticked the box";
}

// Guards the window's preview of keys: a key pressed while a control has the keyboard reaches
// the program once, whether the control takes it (space) or leaves it to the window (F5); only
// the name box's keys go to the name box handler too.
TEST_F(WindowTest, KeysOnAControlReachTheProgramOnce) {
    show();
    const struct {
        const char* name;
        std::function<void()> show;
        bool nameBox;
    } cases[] = {
        {"edt", [&] { window.nameBox().setVisible(true); }, true},
        {"btnag",
         [&] {
             window.btnag().setEnabled(true);
             window.btnag().setVisible(true);
         },
         false},
        {"check", [&] { window.check().setVisible(true); }, false},
        {"memo", [&] { window.memo().setVisible(true); }, false},
        {"Memo1", [&] { window.Memo1().setVisible(true); }, false},
    };
    for (const auto& c : cases) {
        keys.clear();
        nameBoxKeys.clear();
        c.show();
        auto* control = window.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        control->setFocus();
        ASSERT_EQ(window.focusWidget(), control) << c.name;
        for (const int qtKey : {int(Qt::Key_Space), int(Qt::Key_F5)}) {
            QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier,
                            qtKey == Qt::Key_Space ? " " : "");
            QCoreApplication::sendEvent(control, &press);
            QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
            QCoreApplication::sendEvent(control, &release);
        }
        const std::vector<int> expected{key::Space, 0x74};
        EXPECT_EQ(keys, expected) << c.name;
        EXPECT_EQ(nameBoxKeys, c.nameBox ? expected : std::vector<int>{}) << c.name;
    }
}

// Guards the feedback box: a paragraph wider than the box comes back as the rows the box shows,
// in order and whole; a line break starts a line, the empty row after a final break is none, and
// an empty box has no lines. A left click into the box reaches the program, and the box still
// takes the typing.
TEST_F(WindowTest, TheFeedbackBoxReportsItsRowsAsLines) {
    show();
    EditBox& box = window.Memo1();
    box.setBounds(50, 200, 200, 300);
    box.setVisible(true);
    EXPECT_TRUE(box.lines().empty());
    const std::string paragraph =
        "The snake went through the wall at the top and came back at the bottom, twice";
    box.setText(paragraph + "\nвторая строка\n");
    const std::vector<std::string> lines = box.lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "вторая строка");
    std::string joined;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].empty()) << i;
        joined += lines[i];
    }
    EXPECT_EQ(joined, paragraph);

    auto* edit = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(edit, nullptr);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        const QPointF at(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, at, edit->viewport()->mapToGlobal(at), button,
                          button, Qt::NoModifier);
        QCoreApplication::sendEvent(edit->viewport(), &press);
    }
    EXPECT_EQ(clicks, std::vector<ControlId>{ControlId::Memo1});
    box.clear();
    edit->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(edit, &key);
    EXPECT_EQ(box.lines(), std::vector<std::string>{"a"});
}

// Guards the feedback box's bound in the real widget: a paste is cut at the last whole character
// (never inside a surrogate pair) with which the lines, as the box wraps them, keep the request
// within 8000 bytes, so that one more character would pass it; the next character typed is
// refused.
TEST_F(WindowTest, TheFeedbackBoxTakesNoMoreThanTheRequestCarries) {
    show();
    EditBox& box = window.Memo1();
    box.setBounds(50, 200, 500, 300);
    box.setVisible(true);
    auto* edit = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(edit, nullptr);
    const std::string form = "https://forms.example/d/e/form/formResponse";
    constexpr std::size_t kLimit = 8000;
    const auto request = [&](const std::vector<std::string>& lines) {
        return feedbackQuery(form, "2026.12.2.15.10.30.0.", 0, lines).size();
    };
    const EditBox::Fits fits = [&](const std::vector<std::string>& lines) {
        return feedbackQuerySize(form, "2026.12.2.15.10.30.0.", 0, lines) <= kLimit;
    };
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"ASCII", QString(20000, QLatin1Char('a'))},
        {"words", QStringLiteral("The snake went through the wall ").repeated(600)},
        {"Cyrillic", QStringLiteral("Змея прошла сквозь стену ").repeated(800)},
        {"emoji", QStringLiteral("😀").repeated(5000)},
        {"lines", QStringLiteral("line\n").repeated(3000)},
        {"a long bug report", QStringLiteral("Змея 😀 wall & more\n\n").repeated(1000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box.setLimit(fits);
        box.clear();
        edit->setFocus();
        QGuiApplication::clipboard()->setText(c.text);
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(edit, &paste);
        const QString kept = edit->toPlainText();
        ASSERT_FALSE(kept.isEmpty());
        ASSERT_LT(kept.size(), c.text.size());
        ASSERT_TRUE(c.text.startsWith(kept));
        EXPECT_FALSE(kept.back().isHighSurrogate());
        const std::vector<std::string> lines = box.lines();
        EXPECT_LE(request(lines), kLimit);
        if (!c.text.contains(QLatin1Char('\n'))) {
            EXPECT_GT(lines.size(), 10u) << "wrapped";
        }

        // The next character, with any line breaks before it.
        qsizetype next = kept.size();
        while (c.text[next] == QLatin1Char('\n')) ++next;
        next += c.text[next].isHighSurrogate() ? 2 : 1;
        const QString more = c.text.mid(kept.size(), next - kept.size());
        for (const QChar character : more) {
            if (character.isLowSurrogate()) continue;
            const bool enter = character == QLatin1Char('\n');
            QKeyEvent key(QEvent::KeyPress, enter ? Qt::Key_Return : Qt::Key_unknown,
                          Qt::NoModifier,
                          character.isHighSurrogate() ? more.right(2) : QString(character));
            QCoreApplication::sendEvent(edit, &key);
        }
        EXPECT_EQ(edit->toPlainText().size(), kept.size()) << "the next character typed";

        box.setLimit({});
        box.setText(c.text.left(next).toStdString());
        EXPECT_GT(request(box.lines()), kLimit) << "one more character";
    }
}

// Guards the plain message: it opens as an information box with the text as given.
TEST_F(WindowTest, AMessageShowsInAnInformationBox) {
    show();
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = shown->text();
            icon = shown->icon();
            shown->accept();
        }
    });
    closer.start(10);
    window.showMessage("Не удалось отправить сообщение.");
    ASSERT_TRUE(waitFor([&] { return !text.isEmpty(); }));
    EXPECT_EQ(text, QStringLiteral("Не удалось отправить сообщение."));
    EXPECT_EQ(icon, QMessageBox::Information);
}

// Guards 64-bit progress: counts beyond an int are scaled into the bar's range, never wrapped,
// and the program reads back the exact position.
TEST_F(WindowTest, ProgressTakesCountsBeyondAnInt) {
    const struct {
        std::int64_t maximum, position;
    } cases[] = {{100, 50},
                 {5'000'000'000, 2'500'000'000},
                 {5'000'000'000, 5'000'000'000},
                 {std::int64_t{INT_MAX} + 1, 1},
                 {200, 300}};
    auto* bar = window.findChild<QProgressBar*>(QStringLiteral("pgb1"));
    ASSERT_NE(bar, nullptr);
    for (const auto& c : cases) {
        window.pgb1().setMaximum(c.maximum);
        window.pgb1().setPosition(c.position);
        EXPECT_EQ(window.pgb1().position(), c.position);
        const double shown = double(bar->value()) / bar->maximum();
        const double wanted = std::min(1.0, double(c.position) / double(c.maximum));
        EXPECT_NEAR(shown, wanted, 1e-6) << c.maximum << " " << c.position;
    }
}

// Guards the agreement's texts: the lines arrive whole and in order, UTF-8 included, the box
// shows its first line after scrolling to the top, and the label is never narrower than its text.
TEST_F(WindowTest, TextsReachTheControlsWhole) {
    show();
    window.memo().setVisible(true);
    window.memo().appendLine("first");
    window.memo().appendLine("второй");
    auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("memo"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("first\nвторой"));
    for (int i = 0; i < 200; ++i) window.memo().appendLine("line");
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
    window.memo().scrollToTop();
    EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);

    const std::string title = "Лицензионное соглашение и правила";
    window.lbl().setText(title);
    auto* label = window.findChild<QLabel*>(QStringLiteral("lbl"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(window.lbl().text(), title);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
}

// Guards the surface's size and the background: the surface takes the canvas's logical size
// after each resize of the canvas, and the client area beside it, or behind it while it is
// hidden, shows the background colour.
// Catches a window without its icon, or one that hands the window system a picture other than
// the program's own at the size it asks for.
TEST_F(WindowTest, TheIconIsTheProgramsPictureAtItsOwnSize) {
    window.setIcon("appicon");
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_EQ(sizes.front(), QSize(256, 256));
    const QImage picture = icon.pixmap(QSize(256, 256)).toImage();
    EXPECT_EQ(picture,
              QImage(QStringLiteral(":/pictures/appicon.png")).convertToFormat(picture.format()));
}

TEST_F(WindowTest, TheSurfaceFollowsTheCanvasBesideTheBackground) {
    window.pinClientSize(600, 600);
    window.setBackground(0x123456);
    show();
    canvas.setBrushColor(0xFF0000);  // the new area of a larger canvas
    for (const QSize size : {QSize(300, 200), QSize(500, 550), QSize(600, 600)}) {
        canvas.resize(size.width(), size.height());
        window.surface().present();
        EXPECT_EQ(window.surface().geometry(), QRect(QPoint(0, 0), size));
    }
    canvas.resize(300, 200);
    window.surface().present();
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixel(150, 100) & 0xFFFFFF, 0xFFFFFFu) << "the canvas, white at first";
    EXPECT_EQ(shown.pixel(450, 100) & 0xFFFFFF, 0x123456u) << "beside it";
    EXPECT_EQ(shown.pixel(150, 400) & 0xFFFFFF, 0x123456u) << "below it";

    window.setSurfaceVisible(false);
    EXPECT_FALSE(window.surfaceVisible());
    EXPECT_EQ(window.grab().toImage().pixel(150, 100) & 0xFFFFFF, 0x123456u) << "hidden";
}

}  // namespace
}  // namespace coilix
