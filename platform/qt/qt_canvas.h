#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <optional>

#include "platform/canvas.h"

namespace coilix {

class QtBitmap final : public Bitmap {
  public:
    explicit QtBitmap(QImage image) : image_(std::move(image)) {}
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    const QImage& image() const { return image_; }

  private:
    QImage image_;
};

// The drawing surface as a 24-bit QImage, painted with one QPainter that stays open.
class QtCanvas final : public Canvas {
  public:
    explicit QtCanvas(QImage& image);
    ~QtCanvas() override;

    // Call before the image is replaced or resized, and begin() again afterwards.
    void end();
    void begin();

    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }

    void setFontName(const std::string& name) override;
    void setFontSize(int points) override;
    int fontSize() const override { return fontSize_; }
    void setFontColor(Color color) override { fontColor_ = color; }

    void setPenWidth(int width) override { penWidth_ = width < 1 ? 1 : width; }
    int penWidth() const override { return penWidth_; }

    void setBrushColor(Color color) override {
        brushColor_ = color;
        brushClear_ = false;
    }
    void setBrushClear() override { brushClear_ = true; }
    bool brushClear() const override { return brushClear_; }
    Color brushColor() const override { return brushColor_; }

    void rectangle(int left, int top, int right, int bottom) override;
    void roundRect(int left, int top, int right, int bottom, int cornerWidth,
                   int cornerHeight) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void pie(int left, int top, int right, int bottom, int startX, int startY, int endX,
             int endY) override;
    void line(int x1, int y1, int x2, int y2) override;
    void fillWhite(int left, int top, int right, int bottom) override;

    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;

    void draw(int x, int y, const Bitmap& bitmap) override;

  private:
    void usePenAndBrush();
    void updateFont();
    const QFontMetrics& metrics();

    QImage& image_;
    QPainter painter_;
    QFont font_;
    std::optional<QFontMetrics> metrics_;
    int fontSize_ = 8;
    Color fontColor_ = kBlack;
    int penWidth_ = 1;
    Color brushColor_ = kWhite;
    bool brushClear_ = false;
};

}  // namespace coilix
