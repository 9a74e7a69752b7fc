// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The tape as the window draws it with the fonts its layout was made for: the steps whose
// results used to lose their last digits are drawn whole, and a line still longer than
// the tape carries a mark at its cut and shows its whole text when pointed at. The
// images are written to the test's output folder, under the names the test prints.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "framework/qt/qt_text.h"
#include "tests/support/main_window_test.h"
#include "tests/support/skips_fail_in_ci.h"

namespace {

struct TapeCase {
    const char* name;
    // Typed into the entry field; at a "|" the field's text is selected and deleted.
    const char* keys;
    bool scrollBar;
    // The part of every line that has to be cut; none when empty.
    const char* cutLines;
};

void PrintTo(const TapeCase& c, std::ostream* os) { *os << c.name; }

class TapeDrawing : public MainWindowTest, public ::testing::WithParamInterface<TapeCase> {
protected:
    // The width of the line laid out as the tape lays it out: TAB stops every 50 dialog
    // units, a dialog unit a quarter of the average character width.
    double LaidOutWidth(const QString& line) const {
        const QFontMetrics metrics(TapeWidget()->font());
        QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabStopDistance(50 * metrics.averageCharWidth() / 4.0);
        QTextLayout layout(line, TapeWidget()->font());
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        textLine.setLineWidth(100000);
        layout.endLayout();
        return textLine.naturalTextWidth();
    }

    // The tooltip that pointing at the visible line shows; empty when none shows.
    QString TooltipAt(int visibleRow) const {
        QToolTip::hideText();
        for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) QTest::qWait(10);
        const int h = TapeWidget()->fontMetrics().height();
        const QPoint at(20, visibleRow * h + h / 2);
        QHelpEvent help(QEvent::ToolTip, at, TapeViewport()->mapToGlobal(at));
        QApplication::sendEvent(TapeViewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

std::filesystem::path ImagePath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(PULTINO_TEST_OUTPUT_DIR) / "tape";
    std::filesystem::create_directories(dir);
    return dir / (name + ".png");
}

}  // namespace

TEST_P(TapeDrawing, StepsAreDrawnWholeAndALongerLineCarriesItsCutMark) {
    const TapeCase& c = GetParam();
    if (QFontInfo(TapeWidget()->font()).family() != QStringLiteral("Liberation Sans")) {
        PULTINO_SKIP() << "the tape is in " << QFontInfo(TapeWidget()->font()).family().toStdString()
                       << ", not in the fonts its layout was made for (fonts-liberation2)";
    }
    bool first = true;
    for (const QString& part : QString::fromLatin1(c.keys).split(QChar('|'))) {
        if (!first) {
            f->Edit1->SelectAll();
            TypeKey(Qt::Key_Backspace);
        }
        first = false;
        Type(part);
    }
    // The scroll bar comes and goes with the layout the toolkit does next.
    QApplication::processEvents();
    ASSERT_EQ(TapeWidget()->verticalScrollBar()->isVisible(), c.scrollBar);
    TapeViewport()->repaint();
    const QImage shot = TapeWidget()->grab().toImage();
    const std::filesystem::path image = ImagePath(std::string("TapeDrawing_") + c.name);
    ASSERT_TRUE(shot.save(QString::fromStdString(image.string())));
    std::cout << "tape image: " << image.string() << std::endl;

    const std::vector<std::string> lines = TapeLines();
    const int top = f->ListBox1->TopIndex();
    const int rows = TapeViewport()->height() / TapeWidget()->fontMetrics().height();
    ASSERT_GT(rows, 0);
    int cut = 0;
    for (int row = top; row < std::min<int>(top + rows, static_cast<int>(lines.size())); ++row) {
        SCOPED_TRACE(lines[static_cast<size_t>(row)]);
        QString whole = ToQt(lines[static_cast<size_t>(row)]);
        whole.replace(QChar('\t'), QChar(' '));
        const bool expectCut = *c.cutLines && lines[static_cast<size_t>(row)].find(c.cutLines) != std::string::npos;
        const QString tip = TooltipAt(row - top);
        if (expectCut) {
            ++cut;
            EXPECT_GT(LaidOutWidth(ToQt(lines[static_cast<size_t>(row)])) + 2, TapeViewport()->width());
            EXPECT_EQ(tip, whole);
        } else {
            EXPECT_LE(LaidOutWidth(ToQt(lines[static_cast<size_t>(row)])) + 2, TapeViewport()->width());
            EXPECT_EQ(tip, QString()) << "a line that fits is marked as cut";
        }
    }
    EXPECT_EQ(cut > 0, *c.cutLines != '\0') << "the line meant to be too long is not in view";
}

INSTANTIATE_TEST_SUITE_P(Table, TapeDrawing,
                         ::testing::Values(TapeCase{"FreshTape", "1234,5678+0,0001=", false, ""},
                                           TapeCase{"WithScrollBar", "1+2+3+4=|65,5-0,25/4=", true, ""},
                                           TapeCase{"LongerWithScrollBar", "1+2+3+4+1234,5678+0,0001=", true,
                                                    "=> 1244,"}),
                         [](const auto& info) { return std::string(info.param.name); });
