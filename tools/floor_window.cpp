// The least a Qt Widgets program does to show a game at 10 ticks a second: a 600 x 600 white
// picture in which a 10 x 10 black square moves by one cell every 100 ms, steered by the arrow
// keys as the snake's head is and wrapping at the edges. Each tick repaints only the two cells the
// square leaves and enters. `make measure` measures its CPU in play beside the game's.
//
//   build/tools/coilix_floor_window

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kSize = 600;
constexpr int kCell = 10;

class FloorWindow : public QWidget {
  public:
    FloorWindow() : image_(kSize, kSize, QImage::Format_RGB32) {
        setWindowTitle(QStringLiteral("Coilix floor"));
        setFixedSize(kSize, kSize);
        // paintEvent covers every pixel it is asked for: Qt need not clear them first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        image_.fill(Qt::white);
        fillCell(Qt::black);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start(100);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }

    // As in the game: a turn by 90 degrees only, at most one per tick.
    void keyPressEvent(QKeyEvent* event) override {
        if (turned_) return;
        const int key = event->key();
        if (dy_ != 0 && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            dx_ = key == Qt::Key_Left ? -1 : 1;
            dy_ = 0;
            turned_ = true;
        } else if (dx_ != 0 && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            dy_ = key == Qt::Key_Up ? -1 : 1;
            dx_ = 0;
            turned_ = true;
        }
    }

  private:
    QRect cell() const { return {x_, y_, kCell, kCell}; }

    void fillCell(const QColor& color) {
        QPainter painter(&image_);
        painter.fillRect(cell(), color);
    }

    void tick() {
        fillCell(Qt::white);
        update(cell());
        x_ = (x_ + kCell * dx_ + kSize) % kSize;
        y_ = (y_ + kCell * dy_ + kSize) % kSize;
        fillCell(Qt::black);
        update(cell());
        turned_ = false;
    }

    QImage image_;
    QTimer timer_;
    // Where the game's snake starts: its head left of the centre, moving right.
    int x_ = kSize / 2 - kCell;
    int y_ = kSize / 2;
    int dx_ = 1;
    int dy_ = 0;
    bool turned_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    FloorWindow window;
    window.show();
    return QApplication::exec();
}
