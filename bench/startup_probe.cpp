// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up exactly as main.cpp does it, ending once the display has
// been painted for the first time, so that a profiler sees one whole start and stops.
// The product has no such exit: the probe watches the display widget from outside.
//
//   pultino_startup_probe          ends after the first paint (for profilers)
//   pultino_startup_probe --stay   stays, as the program does; under bench/xstart it
//                                  tells the times of its start-up's phases
//
// The phases: exec to main (loading and relocating the libraries, static set-up),
// the framework's start (QApplication, style, translator, services), the form (title,
// icon, the window and its components), and the first paint (showing the window until
// its first frame has been painted and handed to the window system).

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/phase_marks.h"
#include "calculator/form1.h"
#include "calculator/start.h"
#include "framework/qt/widget_handle.h"

namespace {

class FirstPaint : public QObject {
public:
    FirstPaint(PhaseMarks& marks, bool quit) : marks_(marks), quit_(quit) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Once the paint has finished and reached the window.
            QTimer::singleShot(0, [this] {
                marks_.Mark("painted");
                marks_.Send();
                if (quit_) QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    PhaseMarks& marks_;
    bool quit_;
    bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    PhaseMarks marks;
    marks.Mark("main");
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    if (!StartFramework(argc, argv)) return 1;
    marks.Mark("framework");
    CreateProgramWindow();
    marks.Mark("form");
    FirstPaint firstPaint(marks, !stay);
    NativeWidget(Form1->Digit1)->installEventFilter(&firstPaint);
    // A start that never paints should not hang a profiling run.
    if (!stay)
        QTimer::singleShot(10000, [] {
            std::fputs("startup_probe: no paint within 10 s\n", stderr);
            std::exit(2);
        });
    const int rc = Application->Run();
    DoneFramework();
    return rc;
}
