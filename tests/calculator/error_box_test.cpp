// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The error boxes of the chain calculation as the toolkit shows them over the real
// window: what a screen reader is told of each (an alert holding its text), and that
// Enter closes it and gives the focus back to the entry field.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <ostream>
#include <string>
#include <vector>

#include "framework/qt/desktop_services.h"
#include "framework/qt/qt_text.h"
#include "framework/qt/widget_handle.h"
#include "tests/support/main_window_test.h"
#include "tests/support/test_names.h"

namespace {

// While it lives, error boxes are the toolkit's own, shown and modal.
class ToolkitErrorBoxes : public ScopedDesktop {
public:
    void ShowErrorBox(std::uintptr_t owner, const std::string& title, const std::string& text) override {
        ToolkitDesktop().ShowErrorBox(owner, title, text);
    }
};

// What was found of the box while it was open.
struct SeenBox {
    bool seen = false;
    QAccessible::Role role = QAccessible::NoRole;
    QString title;
    QString label;  // the text of the box's label, as a reader gets it
    bool closedByEnter = false;
    int width = 0;  // the box's width as it opened
    int titleRoom =
        0;  // what its title needs in a title bar: the title in a bold title font, the icon and three buttons
};

// The accessible texts of every label below the interface.
void CollectLabels(QAccessibleInterface* iface, QStringList& into) {
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child) continue;
        if (child->role() == QAccessible::StaticText && !child->text(QAccessible::Name).isEmpty())
            into << child->text(QAccessible::Name);
        CollectLabels(child, into);
    }
}

struct ErrorBoxCase {
    const char* name;
    // What the user types, one piece after the other (a long number is pasted).
    std::vector<QString> typed;
    bool pasteFirst;
    const char* text;  // Windows-1252, as the program words it
};

void PrintTo(const ErrorBoxCase& c, std::ostream* os) { *os << c.name; }

QString Zeros(int n) { return QString(n, QLatin1Char('0')); }

class ErrorBox : public MainWindowTest, public ::testing::WithParamInterface<ErrorBoxCase> {
protected:
    // Types the steps with a watcher that inspects the box once it is open and closes
    // it with Enter; a box Enter does not close is closed after a while, so that a
    // fault fails the test instead of hanging it.
    SeenBox TypeUntilTheBoxCloses(const ErrorBoxCase& c) {
        SeenBox box;
        QTimer watch;
        QElapsedTimer since;
        since.start();
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!open) return;
            if (!box.seen) {
                box.seen = true;
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(open);
                if (iface) {
                    box.role = iface->role();
                    box.title = open->windowTitle();
                    QStringList labels;
                    CollectLabels(iface, labels);
                    box.label = labels.join(QLatin1Char('|'));
                }
                box.width = open->frameGeometry().width();
                QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
                bold.setBold(true);
                const QFontMetrics metrics(bold);
                box.titleRoom = metrics.horizontalAdvance(open->windowTitle()) + 4 * metrics.height();
                QWidget* target = QApplication::focusWidget();
                if (!target || target->window() != open) target = open;
                QTest::keyClick(target, Qt::Key_Return);
                box.closedByEnter = true;
                return;
            }
            // Still open after Enter.
            if (since.elapsed() > 5000) {
                box.closedByEnter = false;
                open->reject();
            }
        });
        watch.start();
        for (std::size_t i = 0; i < c.typed.size(); ++i) {
            if (i == 0 && c.pasteFirst)
                Paste(c.typed[i]);
            else
                Type(c.typed[i]);
        }
        watch.stop();
        if (QApplication::activeModalWidget()) box.closedByEnter = false;
        return box;
    }

    const ToolkitErrorBoxes boxes;
};

TEST_P(ErrorBox, ReachesReadersAsAnAlertHoldingItsTextAndEnterGivesTheFocusBack) {
    const ErrorBoxCase& c = GetParam();
    const SeenBox box = TypeUntilTheBoxCloses(c);
    ASSERT_TRUE(box.seen) << "no error box opened";
    // An alert is spoken whole as it opens; a panel or a dialog only by its longer
    // labels, which would leave a short message unheard.
    EXPECT_EQ(box.role, QAccessible::AlertMessage);
    EXPECT_EQ(box.title, ToQt(Application->Title()));
    EXPECT_EQ(box.label, ToQt(c.text));
    EXPECT_TRUE(box.closedByEnter) << "Enter did not close the box";
    // However short its text, the box is wide enough for a title bar to show its title whole.
    EXPECT_GE(box.width, box.titleRoom);
    // The window takes the keyboard back, with the focus in the entry field.
    QElapsedTimer waited;
    waited.start();
    while (QApplication::focusWidget() != EditWidget() && waited.elapsed() < 2000) QTest::qWait(10);
    EXPECT_EQ(QApplication::activeWindow(), NativeWidget(f)->window());
    EXPECT_EQ(QApplication::focusWidget(), EditWidget()) << "the focus did not return to the entry field";
}

const QString kHuge = QStringLiteral("1") + Zeros(300);

INSTANTIATE_TEST_SUITE_P(
    Table, ErrorBox,
    ::testing::Values(ErrorBoxCase{"DivisionByZero", {"5/0="}, false, "Gleitkommadivision durch Null."},
                      ErrorBoxCase{"ZeroByZero", {"0/0="}, false, "Ung\xFCltige Gleitkommaoperation."},
                      ErrorBoxCase{"Overflow",
                                   {kHuge, "*", kHuge, "="},
                                   true,
                                   "Gleitkomma\xFC"
                                   "berlauf."}),
    NamedCaseName());

}  // namespace
