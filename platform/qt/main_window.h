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

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage& image_;
};

// The main window: the surface at the client origin, keys and closing routed to the program.
class MainWindow final : public QWidget, public Window {
  public:
    struct Handlers {
        std::function<void(int key, ShiftState shift)> keyDown;
        std::function<void()> close;
    };

    explicit MainWindow(const QImage& image);
    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    SurfaceWidget& surface() { return *surface_; }

    // Window
    void setCaption(const std::string& caption) override;
    void setCursor(Cursor cursor) override;
    void setClientSize(int width, int height) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    SurfaceWidget* surface_;
    Handlers handlers_;
};

}  // namespace coilix
