// What reaches the window: the area the canvas touched, the cells that differ from the picture
// last shown, and drawing at a device pixel ratio of 2.

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "platform/qt/presenter.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_resources.h"
#include "tests/support/qt_pixels.h"

namespace coilix {
namespace {

// Guards the touched area: every kind of operation reports where it drew, pens included, and
// asking empties it.
TEST(TouchedArea, EachOperationReportsWhereItDrew) {
    QImage image(600, 600, QImage::Format_RGB32);
    QtCanvas canvas(image);
    QtResources resources;
    EXPECT_TRUE(canvas.takeTouched().isEmpty());

    canvas.draw(100, 200, resources.bitmap("food_r"));
    EXPECT_EQ(canvas.takeTouched(), QRect(100, 200, 10, 10));
    EXPECT_TRUE(canvas.takeTouched().isEmpty()) << "asking empties it";

    canvas.setPenWidth(3);
    canvas.rectangle(10, 20, 30, 40);
    const QRect frame = canvas.takeTouched();
    EXPECT_TRUE(frame.contains(QRect(10, 20, 20, 20))) << "the area itself";
    EXPECT_TRUE(frame.contains(QRect(7, 17, 26, 26))) << "and the pen beyond its edge";

    canvas.setFontSize(15);
    canvas.textOut(300, 5, "SCORE:10");
    const QRect text = canvas.takeTouched();
    EXPECT_TRUE(text.contains(QRect(300, 5, canvas.textWidth("SCORE:10"), canvas.textHeight("S"))));

    canvas.fillWhite(590, 590, 700, 700);
    EXPECT_EQ(canvas.takeTouched(), QRect(590, 590, 10, 10)) << "clipped to the surface";
    canvas.line(0, 0, 50, 0);
    canvas.fillWhite(0, 500, 10, 510);
    EXPECT_TRUE(canvas.takeTouched().contains(QRect(0, 0, 51, 510))) << "areas add up";
}

// The canvas at a ratio, with the presenter beside it, and a tick's worth of drawing: the field
// cleared and a sprite drawn.
class PresentationTest : public ::testing::TestWithParam<qreal> {
  protected:
    PresentationTest() { canvas.resize(600, 600, GetParam()); }
    void frame(int spriteX) {
        canvas.fillWhite(0, 0, 600, 600);
        canvas.draw(spriteX, 300, resources.bitmap("snake_hor"));
    }
    QImage image;
    QtCanvas canvas{image};
    QtResources resources;
    Presenter presenter{canvas};
};

// Guards what the window is handed: after a frame that redraws everything, only the cells that
// changed; after a frame that changes nothing, or no drawing at all, nothing.
TEST_P(PresentationTest, OnlyChangedCellsReachTheWindow) {
    frame(100);
    const auto first = presenter.changes();
    ASSERT_FALSE(first.empty());
    QRect whole;
    for (const QRect& r : first) whole = whole.united(r);
    EXPECT_EQ(whole, QRect(0, 0, 600, 600)) << "the first picture is shown whole";

    frame(110);
    EXPECT_EQ(presenter.changes(), (std::vector<QRect>{QRect(100, 300, 20, 10)}))
        << "the cell the sprite left and the one it entered, as one run";

    frame(110);
    EXPECT_TRUE(presenter.changes().empty()) << "the same picture drawn again";
    EXPECT_TRUE(presenter.changes().empty()) << "nothing drawn";

    frame(110);
    canvas.draw(0, 0, resources.bitmap("food_r"));
    canvas.draw(590, 590, resources.bitmap("food_r"));
    EXPECT_EQ(presenter.changes(),
              (std::vector<QRect>{QRect(0, 0, 10, 10), QRect(590, 590, 10, 10)}))
        << "far apart, two runs: never the rectangle around both";
}

// Guards the comparison of a cell with the picture last shown: a change of one device pixel is
// found wherever it lies in the cell, its last column and row included. A cell is 10 device
// pixels wide at ratio 1, 15 at ratio 1.5 (an odd number) and 20 at ratio 2; the pixels are read
// two at a time, so the last column is the last pair's second pixel at ratios 1 and 2, and the
// odd pixel left over at 1.5.
TEST(CellComparison, OneDevicePixelChangedAnywhereInTheCellIsFound) {
    struct Poke {
        int x, y;
    };
    const struct {
        qreal ratio;
        std::vector<Poke> pokes;  // device pixels in cell (1, 0)
    } cases[] = {
        {1.0, {{11, 5}, {19, 5}, {14, 9}, {19, 9}, {12, 3}}},      // x 10..19, y 0..9
        {1.5, {{16, 7}, {29, 7}, {20, 14}, {29, 14}, {22, 3}}},    // x 15..29, y 0..14
        {2.0, {{21, 10}, {39, 10}, {30, 19}, {39, 19}, {25, 3}}},  // x 20..39, y 0..19
    };
    for (const auto& c : cases) {
        for (const Poke& poke : c.pokes) {
            QImage image;
            QtCanvas canvas{image};
            canvas.resize(600, 600, c.ratio);
            Presenter presenter{canvas};
            auto frame = [&] {
                canvas.fillWhite(0, 0, 600, 600);
                canvas.line(10, 0, 11, 0);  // marks cell (1, 0) drawn, far from the pokes
            };
            frame();
            presenter.changes();
            frame();
            ASSERT_TRUE(presenter.changes().empty());
            frame();
            image.setPixel(poke.x, poke.y, qRgb(0, 0, 0));
            EXPECT_EQ(presenter.changes(), (std::vector<QRect>{QRect(10, 0, 10, 10)}))
                << "ratio " << c.ratio << ", device pixel " << poke.x << "," << poke.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, PresentationTest, ::testing::Values(1.0, 1.5, 2.0));

// Guards drawing at ratio 2: the logic's coordinates stay logical, while lines, text and
// sprites fill device pixels, sprites from their pictures made at twice the size.
TEST(DevicePixels, RatioTwoDrawsLogicalCoordinatesAtDeviceResolution) {
    QImage image;
    QtCanvas canvas(image);
    canvas.resize(300, 200, 2);
    EXPECT_EQ(canvas.width(), 300);
    EXPECT_EQ(canvas.height(), 200);
    ASSERT_EQ(image.size(), QSize(600, 400));

    canvas.setBrushColor(0x00FF00);
    canvas.rectangle(10, 20, 30, 40);  // a frame of one logical pixel
    QtResources resources;
    const Bitmap& food = resources.bitmap("food_r");
    canvas.draw(100, 50, food);
    canvas.setFontSize(20);
    canvas.setBrushClear();
    canvas.textOut(150, 100, "I");
    canvas.end();

    EXPECT_EQ(at(image, 20, 40), 0x000000u);
    EXPECT_EQ(at(image, 21, 41), 0x000000u) << "the frame is two device pixels wide";
    EXPECT_EQ(at(image, 22, 42), 0x00FF00u);
    EXPECT_EQ(at(image, 59, 79), 0x000000u);
    EXPECT_EQ(at(image, 60, 79), 0xFFFFFFu) << "right edge exclusive, in logical pixels";

    const QImage& sprite2x = static_cast<const QtBitmap&>(food).image2x();
    ASSERT_EQ(sprite2x.size(), QSize(20, 20));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(at(image, 200 + x, 100 + y), sprite2x.pixel(x, y) & 0xFFFFFF)
                << x << "," << y;
        }
    }

    // A glyph at ratio 2 has the detail of a font twice the size: its stem is twice as wide.
    int dark = 0;
    for (int y = 200; y < 260; ++y) {
        for (int x = 300; x < 340; ++x) dark += qGray(image.pixel(x, y)) < 128;
    }
    QImage plain(300, 200, QImage::Format_RGB32);
    {
        QtCanvas one(plain);
        one.fillWhite(0, 0, 300, 200);
        one.setFontSize(20);
        one.setBrushClear();
        one.textOut(150, 100, "I");
    }
    int darkAtOne = 0;
    for (int y = 100; y < 130; ++y) {
        for (int x = 150; x < 170; ++x) darkAtOne += qGray(plain.pixel(x, y)) < 128;
    }
    EXPECT_GT(darkAtOne, 0);
    EXPECT_GE(dark, 3 * darkAtOne) << "drawn at device resolution, not enlarged afterwards";
}

}  // namespace
}  // namespace coilix
