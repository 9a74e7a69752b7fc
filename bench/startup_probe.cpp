// The program's start-up exactly as main.cpp does it, ending once the display has
// been painted for the first time, so that a profiler sees one whole start and stops.
// The product has no such exit: the probe watches the display widget from outside.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "calculator/form1.h"
#include "calculator/program_identity.h"
#include "framework/qt/impl.h"

namespace {

class FirstPaintExit : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Let the paint finish and reach the window before leaving.
            QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (!InitFramework(argc, argv)) return 1;
    Application->Initialize();
    Application->SetTitle(kProgramTitle);
    Application->SetDesktopIdentity(kDesktopId, kProgramIconResource);
    Application->CreateForm(Form1);
    FirstPaintExit exitAfterPaint;
    NativeWidget(Form1->Digit1)->installEventFilter(&exitAfterPaint);
    // A start that never paints should not hang a profiling run.
    QTimer::singleShot(10000, [] {
        std::fputs("startup_probe: no paint within 10 s\n", stderr);
        std::exit(2);
    });
    const int rc = Application->Run();
    DoneFramework();
    return rc;
}
