// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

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
//   pultino_qt_reference --same   the fairer reference: the same window given what the
//                                 calculator's window must have and Qt pays for: the
//                                 two faces its fonts name at their sizes, raised tool
//                                 buttons at its places and sizes (two with a glyph),
//                                 the fourteen cell images decoded at the start (the
//                                 blank one drawn) and the program icon at the eight
//                                 sizes the desktop gets
// The options combine (--same --tick).

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <cstdint>
#include <cstring>
#include <optional>
#include <functional>

#include "bench/phase_marks.h"
#include "resources/dib.h"
#include "resources/resources.h"

namespace {

class Cells : public QWidget {
public:
    bool quitAfterPaint = false;
    std::function<void()> firstPainted;

    explicit Cells(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        cell_.fill(Qt::black);
    }
    void SetCell(const QImage& image) { cell_ = image; }
    void Tick() {
        cell_.fill(++ticks_ % 2 ? QColor(0, 255, 0) : QColor(0, 0, 0));
        repaint(441, 0, 63, 126);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (int k = 0; k < 8; ++k) p.drawImage(63 * k, 0, cell_);
        if (!painted_) {
            // Once the paint has finished and reached the window.
            QTimer::singleShot(0, [this] {
                if (firstPainted) firstPainted();
                if (quitAfterPaint) QCoreApplication::quit();
            });
        }
        painted_ = true;
    }

private:
    QImage cell_{63, 126, QImage::Format_RGB32};
    int ticks_ = 0;
    bool painted_ = false;
};

QImage Decoded(const std::optional<ResourceBlob>& blob) {
    const auto layout = blob ? ReadDibLayout(blob->Data, blob->Size) : std::nullopt;
    if (!layout) return {};
    QImage image(layout->Width, layout->Height, QImage::Format_RGB32);
    DecodeDibPixels(blob->Data, *layout, reinterpret_cast<std::uint32_t*>(image.bits()),
                    static_cast<std::size_t>(image.bytesPerLine()) / 4);
    return image;
}

// The face a family name ends up as: the first of the name and its substitutes that the
// font database has.
QString Face(const QString& name) {
    const QStringList families = QFontDatabase::families();
    QStringList candidates{name};
    candidates += QFont::substitutes(name);
    for (const QString& candidate : candidates)
        for (const QString& family : families)
            if (family.section(QLatin1String(" ["), 0, 0).compare(candidate, Qt::CaseInsensitive) == 0)
                return candidate;
    return name;
}

QIcon GlyphIcon(const QImage& both) {
    QImage normal = both.copy(0, 0, both.width() / 2, both.height()).convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = normal.pixel(0, normal.height() - 1);
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            if (normal.pixel(x, y) == transparent) normal.setPixel(x, y, 0);
    return QIcon(QPixmap::fromImage(normal));
}

}  // namespace

int main(int argc, char** argv) {
    PhaseMarks marks;
    marks.Mark("main");
    QApplication app(argc, argv);
    marks.Mark("framework");
    bool tick = false, wake = false, quit = false, same = false;
    for (int i = 1; i < argc; ++i) {
        tick |= std::strcmp(argv[i], "--tick") == 0;
        wake |= std::strcmp(argv[i], "--wake") == 0;
        quit |= std::strcmp(argv[i], "--quit") == 0;
        same |= std::strcmp(argv[i], "--same") == 0;
    }
    QImage cellImages[14];
    if (same) {
        QImage icon = Decoded(FindNamedResource("MAINICON"));
        QIcon windowIcon;
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            windowIcon.addPixmap(
                QPixmap::fromImage(icon.scaled(size, size, Qt::IgnoreAspectRatio,
                                               size % 32 == 0 ? Qt::FastTransformation : Qt::SmoothTransformation)
                                       .convertToFormat(QImage::Format_ARGB32),
                                   Qt::NoFormatConversion));
        QGuiApplication::setWindowIcon(windowIcon);
        for (int k = 0; k < 14; ++k) cellImages[k] = Decoded(FindBitmapResource(100 + k));
    }

    QWidget window;
    window.setWindowTitle("Qt reference");
    window.resize(507, 185);
    QFont small;
    if (same) {
        QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans", "Sans Serif"});
        QFont::insertSubstitutions("MS Serif", {"Liberation Serif", "DejaVu Serif", "Serif"});
        QFont font(Face("MS Sans Serif"));
        font.setPixelSize(11);
        window.setFont(font);
        small = QFont(Face("MS Serif"));
        small.setPixelSize(8);
    }

    auto* top = new QFrame(&window);
    top->setFrameStyle(QFrame::Panel | QFrame::Raised);
    top->setGeometry(0, 0, 507, 129);
    auto* cells = new Cells(top);
    cells->setGeometry(1, 1, 504, 126);
    cells->quitAfterPaint = quit;
    if (same) cells->SetCell(cellImages[10]);

    auto* bottom = new QFrame(&window);
    bottom->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bottom->setGeometry(0, 129, 233, 56);
    auto* list = new QListWidget(bottom);
    list->setGeometry(1, 1, 231, 54);

    const char* captions[] = {"+", "-", "*", "/", ",", "C", "=", "0", "0,0", "0,00", "0,000", "0,0000"};
    // The calculator's places and sizes, for the fairer reference.
    const QRect places[] = {{240, 130, 17, 17}, {257, 130, 17, 17}, {274, 130, 17, 17}, {291, 130, 17, 17},
                            {307, 130, 17, 17}, {328, 130, 17, 17}, {352, 130, 33, 17}, {241, 152, 24, 15},
                            {265, 152, 24, 15}, {289, 152, 32, 15}, {321, 152, 32, 15}, {353, 152, 32, 15}};
    int k = 0;
    for (const char* caption : captions) {
        auto* b = new QToolButton(&window);
        b->setText(caption);
        b->setAutoRaise(!same);
        if (same) {
            b->setGeometry(places[k]);
            if (k >= 7) b->setFont(small);
        } else {
            b->setGeometry(k < 7 ? 240 + 24 * k : 240 + 30 * (k - 7), k < 7 ? 130 : 152, k < 7 ? 22 : 28, 20);
        }
        ++k;
    }
    if (same) {
        for (const char* glyph : {"CLOCKGLYPH", "GLOBEGLYPH"}) {
            auto* b = new QToolButton(&window);
            const QImage both = Decoded(FindNamedResource(glyph));
            b->setIcon(GlyphIcon(both));
            b->setIconSize(QSize(16, 16));
            b->setGeometry(glyph[0] == 'C' ? 480 : 448, 160, 20, 20);
        }
    }
    auto* edit = new QLineEdit("0", &window);
    edit->setGeometry(392, 128, 113, 21);
    auto* label = new QLabel("www.example.org", &window);
    label->setGeometry(240, 168, 120, 13);
    if (same) {
        QFont link = window.font();
        link.setUnderline(true);
        label->setFont(link);
        QPalette blue = label->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(blue);
    }
    marks.Mark("form");
    cells->firstPainted = [&marks] {
        marks.Mark("painted");
        marks.Send();
    };
    window.show();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [cells, tick] {
        if (tick) cells->Tick();
    });
    if (tick || wake) timer.start(1000);
    return app.exec();
}
