// The Qt drawing surface, resources and key mapping, on Qt's offscreen platform.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <cmath>

#include "platform/keys.h"
#include "platform/qt/keymap.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_resources.h"
#include "tests/support/qt_pixels.h"

namespace coilix {
namespace {

constexpr const char* kSprites[] = {
    "snake_hr",   "snake_hl",   "snake_hd",  "snake_hu",  "snake_or",  "snake_ol",  "snake_od",
    "snake_ou",   "snake_hor",  "snake_ver", "snake_dl",  "snake_dr",  "snake_ul",  "snake_ur",
    "snake_horf", "snake_verf", "snake_dlf", "snake_drf", "snake_ulf", "snake_urf", "snake_el",
    "snake_er",   "snake_eu",   "snake_ed",  "food_r",    "food_y"};

class QtCanvasTest : public ::testing::Test {
  protected:
    QImage image{600, 600, QImage::Format_RGB32};
    std::unique_ptr<QtCanvas> canvas;
    void SetUp() override {
        image.fill(Qt::white);
        canvas = std::make_unique<QtCanvas>(image);
    }
    void finish() { canvas->end(); }
};

// Guards the rectangle convention: right and bottom exclusive, a one-pixel black frame, the
// interior in the brush colour.
TEST_F(QtCanvasTest, RectangleFramesItsRightAndBottomExclusiveArea) {
    canvas->setBrushColor(0x00FF00);
    canvas->rectangle(10, 20, 30, 40);
    finish();
    EXPECT_EQ(at(image, 10, 20), 0x000000u);
    EXPECT_EQ(at(image, 29, 39), 0x000000u);
    EXPECT_EQ(at(image, 30, 39), 0xFFFFFFu);
    EXPECT_EQ(at(image, 29, 40), 0xFFFFFFu);
    EXPECT_EQ(at(image, 11, 21), 0x00FF00u);
    EXPECT_EQ(at(image, 28, 38), 0x00FF00u);
}

// Guards text placement: the text cell's top-left is at (x, y), its background painted with a
// solid brush and left alone with a clear one.
TEST_F(QtCanvasTest, TextCellStartsAtItsPointAndTakesTheBrush) {
    canvas->setFontSize(20);
    canvas->setBrushColor(0x0000FF);
    const int width = canvas->textWidth("PAUSE");
    const int height = canvas->textHeight("PAUSE");
    EXPECT_GT(width, 40);
    EXPECT_GE(height, 26) << "20 points are 26 or 27 pixels at 96 dpi";
    canvas->textOut(100, 200, "PAUSE");
    canvas->setBrushClear();
    canvas->textOut(300, 200, "PAUSE");
    finish();
    EXPECT_EQ(at(image, 100, 200), 0x0000FFu);
    EXPECT_EQ(at(image, 100 + width - 1, 200 + height - 1), 0x0000FFu);
    EXPECT_EQ(at(image, 100 + width, 200 + height), 0xFFFFFFu);
    EXPECT_EQ(at(image, 99, 199), 0xFFFFFFu);
    int inked = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 300; x < 600; ++x) {
            if (at(image, x, y) != 0xFFFFFFu) {
                ++inked;
                EXPECT_GE(y, 200);
                EXPECT_LT(y, 200 + height);
            }
        }
    }
    EXPECT_GT(inked, 50);
}

// Catches a pie drawn the wrong way round or from a mirrored radius: a pie runs
// counter-clockwise from its start point to its end point.
TEST_F(QtCanvasTest, PieRunsCounterClockwiseFromStartToEnd) {
    struct Case {
        const char* name;
        int startX, startY, endX, endY;  // relative to the centre
        bool topRight, topLeft, bottomLeft, bottomRight;
    } cases[] = {
        {"3 to 12 o'clock", 100, 0, 0, -100, true, false, false, false},
        {"12 to 6 o'clock", 0, -100, 0, 100, false, true, true, false},
    };
    // Each pie in its own 200 x 200 box, centred at (150, 150) and (450, 450).
    const int centres[] = {150, 450};
    canvas->setBrushColor(0x00FF00);
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        const int m = centres[i];
        canvas->pie(m - 100, m - 100, m + 100, m + 100, m + c.startX, m + c.startY, m + c.endX,
                    m + c.endY);
    }
    finish();
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        const int m = centres[i];
        auto fill = [](bool filled) { return filled ? 0x00FF00u : 0xFFFFFFu; };
        EXPECT_EQ(at(image, m + 50, m - 50), fill(c.topRight)) << c.name << ", top right";
        EXPECT_EQ(at(image, m - 50, m - 50), fill(c.topLeft)) << c.name << ", top left";
        EXPECT_EQ(at(image, m - 50, m + 50), fill(c.bottomLeft)) << c.name << ", bottom left";
        EXPECT_EQ(at(image, m + 50, m + 50), fill(c.bottomRight)) << c.name << ", bottom right";
        EXPECT_EQ(at(image, m + 90, m - 90), 0xFFFFFFu) << c.name << ", outside the circle";
    }
}

// Guards the sprite set: every sprite the game asks for is built in, 10 x 10, and lands
// unchanged on the surface, also at the edge and partly outside.
TEST_F(QtCanvasTest, EverySpriteIsBuiltInAndDrawnOpaque) {
    QtResources resources;
    for (const char* name : kSprites) {
        const Bitmap& bitmap = resources.bitmap(name);
        EXPECT_EQ(bitmap.width(), 10) << name;
        EXPECT_EQ(bitmap.height(), 10) << name;
        EXPECT_EQ(&resources.bitmap(name), &bitmap) << "decoded once and kept";
    }
    EXPECT_EQ(&resources.bitmap("SNAKE_HR"), &resources.bitmap("snake_hr"));
    EXPECT_THROW(resources.bitmap("snake_xx"), std::runtime_error);

    image.fill(Qt::black);
    const Bitmap& food = resources.bitmap("food_r");
    canvas->draw(590, 590, food);
    canvas->draw(595, -5, food);
    canvas->draw(600, 600, food);
    finish();
    const QImage& sprite = static_cast<const QtBitmap&>(food).image();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(at(image, 590 + x, 590 + y), sprite.pixel(x, y) & 0xFFFFFF);
        }
    }
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(at(image, 595 + x, y), sprite.pixel(x, 5 + y) & 0xFFFFFF) << "clipped";
        }
    }
}

// Guards the lookup of the start-up pictures and the agreements: the pictures come with their
// twice-size versions, and texts are found by the names the program uses, in any case.
TEST(QtResourcesTest, PicturesAndTextsAreFoundByTheirNames) {
    QtResources resources;
    for (const char* name : {"logo", "title"}) {
        const auto& picture = static_cast<const QtBitmap&>(resources.bitmap(name));
        EXPECT_EQ(picture.image().size(), QSize(600, 600)) << name;
        EXPECT_EQ(picture.image2x().size(), QSize(1200, 1200)) << name;
    }
    for (const char* name : {"License_EN", "License_RU", "license_en", "title", "TITLE"}) {
        EXPECT_GT(resources.text(name).size(), 100u) << name;
    }
    EXPECT_THROW(resources.text("License_XX"), std::runtime_error);
}

// The canvas at a device pixel ratio of 1 and 2, on a white 100 x 100 surface.
class RatioCanvasTest : public ::testing::TestWithParam<qreal> {
  protected:
    RatioCanvasTest() { canvas.resize(100, 100, GetParam()); }
    // The colour at logical pixel (x, y): its top-left device pixel.
    QRgb logical(int x, int y) const {
        const qreal r = GetParam();
        return at(image, static_cast<int>(x * r), static_cast<int>(y * r));
    }
    QImage image;
    QtCanvas canvas{image};
};

// The triangle (20, 20), (80, 20), (50, 80): how far a logical point lies inside it, negative
// outside (the least distance to the line of an edge, sign by side).
double insideTriangle(double x, double y) {
    const double corners[][2] = {{20, 20}, {80, 20}, {50, 80}};
    double least = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double* a = corners[i];
        const double* b = corners[(i + 1) % 3];
        const double dx = b[0] - a[0];
        const double dy = b[1] - a[1];
        // Clockwise on the screen: the inside is to the right of each edge.
        least = std::min(least, (dx * (y - a[1]) - dy * (x - a[0])) / std::hypot(dx, dy));
    }
    return least;
}

// Guards polyline and flood fill together: a closed outline at pen width 2 holds a fill started
// inside it, which reaches every pixel inside, also in a colour other than the border's; started
// outside, the fill stops at the image's edge and the outline; started on the outline or off the
// surface, it does nothing.
TEST_P(RatioCanvasTest, FloodFillStaysWithinAClosedPolyline) {
    constexpr QRgb kWhite = 0xFFFFFF;
    const struct {
        const char* name;
        int x, y;
        Color brush;
        QRgb inside, outside;  // the colours afterwards
    } cases[] = {
        {"from inside", 50, 40, kBlack, 0x000000, kWhite},
        {"green from inside", 50, 40, 0x00FF00, 0x00FF00, kWhite},
        {"from outside", 5, 95, kBlack, kWhite, 0x000000},
        {"on the outline", 50, 20, kBlack, kWhite, kWhite},
        {"left of the surface", -1, 40, kBlack, kWhite, kWhite},
        {"below the surface", 50, 100, kBlack, kWhite, kWhite},
    };
    const Point outline[] = {{20, 20}, {80, 20}, {50, 80}, {20, 20}};
    const qreal r = GetParam();
    for (const auto& c : cases) {
        canvas.fillWhite(0, 0, 100, 100);
        canvas.setPenWidth(2);
        canvas.polyline(outline);
        canvas.setBrushColor(c.brush);
        canvas.takeTouched();
        canvas.floodFill(c.x, c.y, kBlack);
        const QRect touched = canvas.takeTouched();
        if (c.inside != kWhite) {
            EXPECT_TRUE(touched.contains(QRect(30, 25, 40, 40))) << c.name;
            EXPECT_TRUE(QRect(17, 17, 67, 67).contains(touched)) << c.name;
        } else if (c.outside != kWhite) {
            EXPECT_EQ(touched, QRect(0, 0, 100, 100)) << c.name;
        } else {
            EXPECT_TRUE(touched.isEmpty()) << c.name;
        }
        canvas.end();
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const double depth = insideTriangle((x + 0.5) / r, (y + 0.5) / r);
                const QRgb pixel = at(image, x, y);
                if (depth > 2.5) wrong += pixel != c.inside;
                if (depth < -2.5) wrong += pixel != c.outside;
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
        canvas.begin();
    }
}

// Guards the Canvas resize: the picture keeps its ratio and its top-left corner, and the new area
// takes the brush colour.
TEST_P(RatioCanvasTest, ResizeKeepsThePictureAndFillsTheRestWithTheBrush) {
    canvas.setBrushColor(0xFF0000);
    canvas.rectangle(0, 0, 100, 100);
    canvas.setBrushColor(0x00FF00);
    canvas.takeTouched();
    canvas.resize(150, 120);
    EXPECT_EQ(canvas.width(), 150);
    EXPECT_EQ(canvas.height(), 120);
    EXPECT_EQ(image.devicePixelRatio(), GetParam());
    EXPECT_EQ(canvas.takeTouched(), QRect(0, 0, 150, 120));
    canvas.end();
    ASSERT_EQ(image.size(), QSize(150, 120) * GetParam());
    EXPECT_EQ(logical(99, 99), 0x000000u) << "the old frame";
    EXPECT_EQ(logical(50, 50), 0xFF0000u) << "the old interior";
    EXPECT_EQ(logical(100, 50), 0x00FF00u) << "new on the right";
    EXPECT_EQ(logical(50, 100), 0x00FF00u) << "new below";
    EXPECT_EQ(logical(149, 119), 0x00FF00u);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RatioCanvasTest, ::testing::Values(1.0, 2.0));

// Guards "any button presses": the right and middle buttons reach the program like the left.
TEST(SurfaceWidgetTest, EveryMouseButtonPresses) {
    QImage image(600, 600, QImage::Format_RGB32);
    QtCanvas canvas(image);
    MainWindow window(canvas);
    std::vector<std::pair<int, int>> presses;
    MainWindow::Handlers handlers;
    handlers.press = [&](int x, int y) { presses.emplace_back(x, y); };
    window.setHandlers(handlers);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(120, 250), QPointF(120, 250), button,
                          button, Qt::NoModifier);
        QCoreApplication::sendEvent(&window.surface(), &event);
    }
    EXPECT_EQ(presses, (std::vector<std::pair<int, int>>(3, {120, 250})));
}

// Guards that the window hands every key press to the program, keys without a command included:
// each must close the menus as any key does.
TEST(SurfaceWidgetTest, EveryKeyReachesTheProgram) {
    QImage image(600, 600, QImage::Format_RGB32);
    QtCanvas canvas(image);
    MainWindow window(canvas);
    std::vector<int> codes;
    MainWindow::Handlers handlers;
    handlers.keyDown = [&](int code, ShiftState) { codes.push_back(code); };
    window.setHandlers(handlers);
    for (int qtKey : {int(Qt::Key_1), int(Qt::Key_F5), 0x0425 /* Х */, int(Qt::Key_unknown)}) {
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[0], '1');
    EXPECT_EQ(codes[1], 0x74);
    EXPECT_EQ(codes[2], 0xDB);
    EXPECT_GT(codes[3], 0xFF) << "a key of its own, apart from every keyboard code";
}

// Guards the start-up position: the window stands in the middle of the screen, not at its corner.
TEST(SurfaceWidgetTest, TheWindowOpensCentred) {
    QImage image(600, 600, QImage::Format_RGB32);
    QtCanvas canvas(image);
    MainWindow window(canvas);
    window.pinClientSize(300, 200);
    window.centreOnScreen();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GT(area.width(), 300);
    EXPECT_EQ(window.pos(),
              QPoint(area.x() + (area.width() - 300) / 2, area.y() + (area.height() - 200) / 2));
}

// Guards the close that the program refuses (its saves failed): the window stays open.
TEST(SurfaceWidgetTest, TheProgramCanKeepTheWindowOpen) {
    QImage image(600, 600, QImage::Format_RGB32);
    QtCanvas canvas(image);
    MainWindow window(canvas);
    bool allow = false;
    int asked = 0;
    MainWindow::Handlers handlers;
    handlers.close = [&] {
        ++asked;
        return allow;
    };
    window.setHandlers(handlers);
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    allow = true;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(asked, 2);
}

TEST(KeyMap, LettersMapByTheirKeyInEitherLayout) {
    EXPECT_EQ(programKeyFor(Qt::Key_B), 'B');
    EXPECT_EQ(programKeyFor(0x0418), 'B') << "И";
    EXPECT_EQ(programKeyFor(0x0417), 'P') << "З";
    EXPECT_EQ(programKeyFor(0x0420), 'H') << "Р";
    EXPECT_EQ(programKeyFor(0x0414), 'L') << "Д";
    EXPECT_EQ(programKeyFor(0x0421), 'C') << "С";
    EXPECT_EQ(programKeyFor(0x041F), 'G') << "П";
    EXPECT_EQ(programKeyFor(0x041E), 'J') << "О";
    EXPECT_EQ(programKeyFor(0x041D), 'Y') << "Н";
    EXPECT_EQ(programKeyFor(Qt::Key_Left), key::Left);
    EXPECT_EQ(programKeyFor(Qt::Key_Space), key::Space);
    EXPECT_EQ(programKeyFor(Qt::Key_F1), key::F1);
    EXPECT_EQ(programKeyFor(Qt::Key_Return), key::Enter);
}

// Guards that every key reaches the keyboard handler with a code of its own: a key left without
// one would not close the menus or end the highscores screen's Del, as every key press must.
TEST(KeyMap, EveryKeyHasACodeOfItsOwn) {
    const struct {
        int qtKey;
        int code;
    } keys[] = {
        {Qt::Key_1, '1'},       {Qt::Key_Exclam, '1'},  {Qt::Key_0, '0'},
        {Qt::Key_Tab, 0x09},    {Qt::Key_F2, 0x71},     {Qt::Key_F12, 0x7B},
        {Qt::Key_Home, 0x24},   {Qt::Key_End, 0x23},    {Qt::Key_Comma, 0xBC},
        {0x0425, 0xDB} /* Х */, {0x042A, 0xDD} /* Ъ */, {0x0416, 0xBA} /* Ж */,
        {0x042D, 0xDE} /* Э */, {0x0411, 0xBC} /* Б */, {0x042E, 0xBE} /* Ю */,
        {0x0401, 0xC0} /* Ё */,
    };
    for (const auto& k : keys) EXPECT_EQ(programKeyFor(k.qtKey), k.code) << std::hex << k.qtKey;

    // Keys no keyboard code names still arrive, each apart from every keyboard code.
    const int f30 = programKeyFor(Qt::Key_F30);
    const int unknown = programKeyFor(Qt::Key_unknown);
    EXPECT_GT(f30, 0xFF);
    EXPECT_GT(unknown, 0xFF);
    EXPECT_NE(f30, unknown);
}

}  // namespace
}  // namespace coilix
