// A reference for the start-up and idle figures: a plain Qt 6 window of the
// calculator's size with about twenty widgets of the same kinds (tool buttons, a line
// edit, a list, a label, two frames and one widget that paints a black area the size
// of the display), and nothing else: no resources, no translation, no fonts set.
//
//   pultino_qt_reference          just sits after the first paint
//   pultino_qt_reference --tick   also repaints one 63 x 126 area every second, as
//                                 the clock does: the floor of a ticking Qt window
//   pultino_qt_reference --wake   wakes up every second and does nothing: what the
//                                 wake-up alone costs
//   pultino_qt_reference --quit   ends after its first paint, for profilers

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <cstring>

namespace {

class Cells : public QWidget {
public:
    bool quitAfterPaint = false;

    explicit Cells(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        cell_.fill(Qt::black);
    }
    void Tick() {
        cell_.fill(++ticks_ % 2 ? QColor(0, 255, 0) : QColor(0, 0, 0));
        repaint(441, 0, 63, 126);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (int k = 0; k < 8; ++k) p.drawImage(63 * k, 0, cell_);
        if (quitAfterPaint && !painted_) QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        painted_ = true;
    }

private:
    QImage cell_{63, 126, QImage::Format_RGB32};
    int ticks_ = 0;
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool tick = argc > 1 && std::strcmp(argv[1], "--tick") == 0;
    const bool wake = argc > 1 && std::strcmp(argv[1], "--wake") == 0;
    const bool quit = argc > 1 && std::strcmp(argv[1], "--quit") == 0;

    QWidget window;
    window.setWindowTitle("Qt reference");
    window.resize(507, 185);

    auto* top = new QFrame(&window);
    top->setFrameStyle(QFrame::Panel | QFrame::Raised);
    top->setGeometry(0, 0, 507, 129);
    auto* cells = new Cells(top);
    cells->setGeometry(1, 1, 504, 126);
    cells->quitAfterPaint = quit;

    auto* bottom = new QFrame(&window);
    bottom->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bottom->setGeometry(0, 129, 233, 56);
    auto* list = new QListWidget(bottom);
    list->setGeometry(1, 1, 231, 54);

    const char* captions[] = {"+", "-", "*", "/", ",", "C", "=", "0", "0,0", "0,00", "0,000", "0,0000"};
    int k = 0;
    for (const char* caption : captions) {
        auto* b = new QToolButton(&window);
        b->setText(caption);
        b->setAutoRaise(true);
        b->setGeometry(k < 7 ? 240 + 24 * k : 240 + 30 * (k - 7), k < 7 ? 130 : 152, k < 7 ? 22 : 28, 20);
        ++k;
    }
    auto* edit = new QLineEdit("0", &window);
    edit->setGeometry(392, 128, 113, 21);
    auto* label = new QLabel("www.example.org", &window);
    label->setGeometry(240, 168, 120, 13);
    window.show();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [cells, tick] {
        if (tick) cells->Tick();
    });
    if (tick || wake) timer.start(1000);
    return app.exec();
}
