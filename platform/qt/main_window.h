#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/keys.h"
#include "platform/window.h"

namespace coilix {

// Shows the drawing surface.
class SurfaceWidget final : public QWidget {
  public:
    SurfaceWidget(const QImage& image, QWidget* parent);
    std::function<void(int x, int y)> onPress;
    std::function<void(int x, int y)> onMove;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    const QImage& image_;
};

// The main window: the surface at the client origin, keys and closing routed to the program.
class MainWindow final : public QWidget, public Window {
  public:
    struct Handlers {
        std::function<void(int key, ShiftState shift)> keyDown;
        std::function<void()> close;
        std::function<void(int x, int y)> press;
        std::function<void(int x, int y)> move;
    };

    explicit MainWindow(const QImage& image);
    void setHandlers(Handlers handlers);
    SurfaceWidget& surface() { return *surface_; }

    // Window
    void setCaption(const std::string& caption) override;
    void setCursor(Cursor cursor) override;
    void setClientSize(int width, int height) override;
    void terminate() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    SurfaceWidget* surface_;
    Handlers handlers_;
    bool terminating_ = false;
};

}  // namespace coilix
