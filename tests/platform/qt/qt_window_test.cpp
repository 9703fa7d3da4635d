// The Qt main window on Qt's offscreen platform: its two shapes, the controls' clicks and keys,
// and the surface beside the background.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFontInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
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
        handlers.control = [this](const std::function<void()>& handler) {
            clicks.push_back("as an event");
            handler();
        };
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
    // What the controls' handlers did.
    std::vector<std::string> clicks;
    // A handler that records a click on the control of this name.
    std::function<void()> recorder(const std::string& name) {
        return [this, name] { clicks.push_back(name); };
    }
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

// Catches a window placed with its title bar above a screen smaller than itself (a 600 x 600
// window at y = -40 on a screen 520 high): the frame's top-left corner is always on the free
// area, and as much of the rest as fits; a window that fits goes where it was to go.
TEST(WindowPlaceTest, TheTitleBarAndAsMuchAsFitsAreOnTheScreen) {
    const struct {
        const char* what;
        QRect area;
        QSize frame;
        QPoint wanted, placed;
    } cases[] = {
        {"fits where wanted", {0, 0, 1600, 1200}, {602, 623}, {499, 288}, {499, 288}},
        {"lower than the screen", {0, 0, 1024, 520}, {602, 623}, {211, -51}, {211, 0}},
        {"narrower and lower", {0, 0, 500, 400}, {602, 623}, {-51, -111}, {0, 0}},
        {"below a top panel", {0, 32, 1024, 568}, {602, 623}, {211, 4}, {211, 32}},
        {"beside a left panel", {48, 0, 560, 1200}, {602, 623}, {27, 288}, {48, 288}},
        {"past the far edges", {0, 0, 1024, 768}, {602, 623}, {900, 700}, {422, 145}},
        {"a second screen", {1600, 0, 1024, 600}, {602, 623}, {1811, -11}, {1811, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeOnScreen(c.area, c.frame, c.wanted), c.placed) << c.what;
    }
}

// Guards the controls' clicks: each runs its own handler, as an event of the window's; a disabled
// button's click runs nothing.
TEST_F(WindowTest, EachControlsClickRunsItsHandlerAsAnEvent) {
    show();
    auto button = window.addButton({0, 575, 75, 25}, recorder("button"));
    auto other = window.addButton({525, 575, 75, 25}, recorder("other button"));
    auto check = window.addCheckBox({81, 575, 369, 25}, recorder("check box"));
    button->setEnabled(false);
    button->setVisible(true);
    dynamic_cast<QtButton&>(*button).widget()->click();
    EXPECT_TRUE(clicks.empty()) << "disabled";

    button->setEnabled(true);
    const struct {
        const char* name;
        Control& control;
        QAbstractButton* widget;
    } cases[] = {
        {"button", *button, dynamic_cast<QtButton&>(*button).widget()},
        {"other button", *other, dynamic_cast<QtButton&>(*other).widget()},
        {"check box", *check, dynamic_cast<QtCheckBox&>(*check).widget()},
    };
    for (const auto& c : cases) {
        clicks.clear();
        c.control.setVisible(true);
        c.widget->click();
        EXPECT_EQ(clicks, (std::vector<std::string>{"as an event", c.name})) << c.name;
    }
    EXPECT_TRUE(check->checked()) << "the click ticked the box";
}

// Guards the controls as their maker makes them: hidden, at their bounds, in the font given (a
// button in the window's), lying over the controls made before them and taken by the Tab key in
// the order made; a control let go takes its widget with it.
TEST_F(WindowTest, ControlsLieWhereMadeInTheOrderMade) {
    const ControlFont big{"Tahoma", 27}, small{"Tahoma", 16};
    QFont tahoma27(QStringLiteral("Tahoma")), tahoma16(QStringLiteral("Tahoma"));
    tahoma27.setPixelSize(27);
    tahoma16.setPixelSize(16);
    auto label = window.addLabel({8, 8, 241, 33}, big);
    auto text = window.addTextBox({0, 47, 600, 499}, small);
    auto button = window.addButton({175, 552, 250, 25}, {});
    auto check = window.addCheckBox({81, 575, 369, 25}, {});
    auto bar = window.addProgressBar({0, 544, 600, 56});
    auto box = window.addEditBox({193, 240, 185, 89}, small, {});
    const struct {
        QWidget* widget;
        QRect bounds;
        QFont font;
    } cases[] = {
        {dynamic_cast<QtLabel&>(*label).widget(), {8, 8, 241, 33}, tahoma27},
        {dynamic_cast<QtTextBox&>(*text).widget(), {0, 47, 600, 499}, tahoma16},
        {dynamic_cast<QtButton&>(*button).widget(), {175, 552, 250, 25}, window.font()},
        {dynamic_cast<QtCheckBox&>(*check).widget(), {81, 575, 369, 25}, window.font()},
        {dynamic_cast<QtProgressBar&>(*bar).widget(), {0, 544, 600, 56}, window.font()},
        {dynamic_cast<QtEditBox&>(*box).widget(), {193, 240, 185, 89}, tahoma16},
    };
    std::vector<QWidget*> made;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget->metaObject()->className());
        EXPECT_TRUE(c.widget->isHidden());
        EXPECT_EQ(c.widget->geometry(), c.bounds);
        EXPECT_EQ(c.widget->font().family(), c.font.family());
        EXPECT_EQ(QFontInfo(c.widget->font()).pixelSize(), QFontInfo(c.font).pixelSize());
        made.push_back(c.widget);
    }

    // The window's children lie in stacking order, the last on top.
    std::vector<QWidget*> stacked;
    for (QObject* child : window.children()) {
        if (std::find(made.begin(), made.end(), child) != made.end()) {
            stacked.push_back(static_cast<QWidget*>(child));
        }
    }
    EXPECT_EQ(stacked, made);
    std::vector<QWidget*> tabbed;
    for (QWidget* next = made.front()->nextInFocusChain(); next != made.front();
         next = next->nextInFocusChain()) {
        if (std::find(made.begin(), made.end(), next) != made.end()) tabbed.push_back(next);
    }
    tabbed.insert(tabbed.begin(), made.front());
    EXPECT_EQ(tabbed, made);

    const QPointer<QWidget> gone = made[2];
    button.reset();
    EXPECT_TRUE(gone.isNull());
}

// Guards the window's preview of keys: a key pressed while a control has the keyboard reaches
// the program once, whether the control takes it (space) or leaves it to the window (F5); only
// the name box's keys go to the name box handler too.
TEST_F(WindowTest, KeysOnAControlReachTheProgramOnce) {
    show();
    auto button = window.addButton({0, 575, 75, 25}, {});
    auto check = window.addCheckBox({81, 575, 369, 25}, {});
    auto text = window.addTextBox({0, 47, 600, 499}, {"Tahoma", 16});
    auto box = window.addEditBox({193, 240, 185, 89}, {"Tahoma", 16}, {});
    const struct {
        const char* name;
        std::function<void()> show;
        QWidget* control;
        bool nameBox;
    } cases[] = {
        {"name box", [&] { window.nameBox().setVisible(true); },
         window.findChild<QWidget*>(QStringLiteral("nameBox")), true},
        {"button", [&] { button->setVisible(true); }, dynamic_cast<QtButton&>(*button).widget(),
         false},
        {"check box", [&] { check->setVisible(true); }, dynamic_cast<QtCheckBox&>(*check).widget(),
         false},
        {"text box", [&] { text->setVisible(true); }, dynamic_cast<QtTextBox&>(*text).widget(),
         false},
        {"edit box", [&] { box->setVisible(true); }, dynamic_cast<QtEditBox&>(*box).widget(),
         false},
    };
    for (const auto& c : cases) {
        keys.clear();
        nameBoxKeys.clear();
        c.show();
        QWidget* control = c.control;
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
    const auto made = window.addEditBox({193, 240, 185, 89}, {"Tahoma", 16}, recorder("box"));
    EditBox& box = *made;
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

    QPlainTextEdit* edit = dynamic_cast<QtEditBox&>(box).widget();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        const QPointF at(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, at, edit->viewport()->mapToGlobal(at), button,
                          button, Qt::NoModifier);
        QCoreApplication::sendEvent(edit->viewport(), &press);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"as an event", "box"})) << "the left press alone";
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
    const auto made = window.addEditBox({193, 240, 185, 89}, {"Tahoma", 16}, {});
    EditBox& box = *made;
    box.setBounds(50, 200, 500, 300);
    box.setVisible(true);
    QPlainTextEdit* edit = dynamic_cast<QtEditBox&>(box).widget();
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

// Types a text into a widget key by key, as the keyboard does, each character its own key.
void typeInto(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
        QCoreApplication::sendEvent(widget, &key);
        i += length - 1;
    }
}

// Pastes a text into a widget with Ctrl+V.
void pasteInto(QWidget* widget, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(widget, &paste);
}

// Catches the name box that opens with its text unselected (typing "Bob" gave "PlayerBob"), that
// takes more than its limit, or that lets in characters the caller's rule refuses, typed or
// pasted: each edit keeps of what it adds the accepted characters there is room for.
TEST_F(WindowTest, TheNameBoxOpensSelectedAndKeepsToItsLimit) {
    show();
    LineEdit& box = window.nameBox();
    QLineEdit* edit = window.findChild<QLineEdit*>(QStringLiteral("nameBox"));
    ASSERT_NE(edit, nullptr);
    // Letters of the Latin and Cyrillic alphabets and a space, as a caller's rule might be.
    const LineEdit::Accepts letters = [](char32_t c) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U' ' ||
               (c >= U'\u0400' && c <= U'\u045F');
    };
    box.setLimit(15, letters);
    const struct {
        const char* what;
        std::string before;  // the text as the box opens
        void (*edit)(QWidget*, const QString&);
        QString input;
        std::string after;
    } cases[] = {
        {"typing replaces the text", "Player", typeInto, QStringLiteral("Bob"), "Bob"},
        {"a refused letter is left out", "Player", typeInto, QStringLiteral("Müller"), "Mller"},
        {"a refused pair is left out whole", "Player", typeInto, QStringLiteral("A😀B"), "AB"},
        {"typing stops at the limit", "Player", typeInto, QStringLiteral("Abcdefghijklmnop"),
         "Abcdefghijklmno"},
        {"a paste keeps what fits", "Player", pasteInto, QStringLiteral("Zoë Ёжик the Great Snake"),
         "Zo Ёжик the Gre"},
        {"Cyrillic counts one a letter", "Игрок", typeInto, QStringLiteral("Ёжик Ёжик Ёжик Ёжик"),
         "Ёжик Ёжик Ёжик "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box.setVisible(false);
        box.setText(c.before);
        box.setVisible(true);
        ASSERT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->selectedText().toStdString(), c.before);
        c.edit(edit, c.input);
        EXPECT_EQ(box.text(), c.after);
    }

    // Within the text: a paste into the middle keeps the text on both sides of it.
    box.setText("Anna Karenina");
    edit->setCursorPosition(4);
    pasteInto(edit, QStringLiteral(" ß Maria Pavlovna"));
    EXPECT_EQ(box.text(), "Anna   Karenina") << "two spaces fit, the sharp s is refused";
    EXPECT_EQ(edit->cursorPosition(), 6) << "the caret after what was kept";

    // A character whose first half is that of the one it replaces is judged whole.
    box.setLimit(15, [](char32_t c) { return c == U'A' || c == U'\U0001F600'; });
    box.setText("A\U0001F600");
    EXPECT_EQ(box.text(), "A\U0001F600");
    edit->setSelection(1, 2);
    typeInto(edit, QString::fromUcs4(U"\U0001F400"));  // the same high surrogate
    EXPECT_EQ(box.text(), "A");

    // Text the program sets keeps to the rule too, and a new limit applies to the text there.
    box.setLimit(15, letters);
    box.setText("Ünïcødé Name That Is Long");
    EXPECT_EQ(box.text(), "ncd Name That I");
    box.setLimit(4, {});
    EXPECT_EQ(box.text(), "ncd ");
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
    const auto progress = window.addProgressBar({0, 544, 600, 56});
    const QProgressBar* bar = dynamic_cast<QtProgressBar&>(*progress).widget();
    for (const auto& c : cases) {
        progress->setMaximum(c.maximum);
        progress->setPosition(c.position);
        EXPECT_EQ(progress->position(), c.position);
        const double shown = double(bar->value()) / bar->maximum();
        const double wanted = std::min(1.0, double(c.position) / double(c.maximum));
        EXPECT_NEAR(shown, wanted, 1e-6) << c.maximum << " " << c.position;
    }
}

// Guards the agreement's texts: the lines arrive whole and in order, UTF-8 included, the box
// shows its first line after scrolling to the top, and the label is never narrower than its text
// nor than its bounds.
TEST_F(WindowTest, TextsReachTheControlsWhole) {
    show();
    const auto text = window.addTextBox({0, 47, 600, 499}, {"Tahoma", 16});
    text->setVisible(true);
    text->appendLine("first");
    text->appendLine("второй");
    const QPlainTextEdit* memo = dynamic_cast<QtTextBox&>(*text).widget();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("first\nвторой"));
    for (int i = 0; i < 200; ++i) text->appendLine("line");
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
    text->scrollToTop();
    EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);

    const std::string title = "Лицензионное соглашение и правила";
    const auto made = window.addLabel({8, 8, 241, 33}, {"Tahoma", 27});
    made->setText(title);
    const QLabel* label = dynamic_cast<QtLabel&>(*made).widget();
    EXPECT_EQ(made->text(), title);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    made->setText("Short");
    made->setBounds(20, 10, 400, 40);
    EXPECT_EQ(label->geometry(), QRect(20, 10, 400, 40)) << "never narrower than its bounds";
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
