// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/main_window_test.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <unistd.h>

#include <fstream>

#include "framework/qt/widget_handle.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/main_window.h"

namespace fs = std::filesystem;

#ifdef PULTINO_TEST_ADDRESS_SANITIZER
// The sanitizer run-time's own count of the bytes the program holds.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::size_t MemoryInUse() {
#ifdef PULTINO_TEST_ADDRESS_SANITIZER
    // The sanitizer keeps freed blocks in quarantine, so the resident size says little
    // there; the bytes the program holds are what can grow.
    return __sanitizer_get_current_allocated_bytes();
#else
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

std::string Cells(const std::string& text) {
    return text.size() >= 8 ? text : std::string(8 - text.size(), ' ') + text;
}

void MainWindowTest::SetUp() {
    scratch_ = std::make_unique<ScratchDirectory>("pultino-window");
    ASSERT_FALSE(scratch_->Path().empty());
    dir = scratch_->Path();
    previous_ = fs::current_path();
    fs::current_path(dir);
    ReportedMessages.clear();
    f = OpenMainWindow(FocusEntryField());
    ASSERT_NE(f, nullptr);
}

void MainWindowTest::TearDown() {
    CloseMainWindow(f);
    if (!previous_.empty()) fs::current_path(previous_);
    scratch_.reset();
}

void MainWindowTest::Type(const QString& keys) { QTest::keyClicks(EditWidget(), keys); }

void MainWindowTest::TypeKey(int qtKey) { QTest::keyClick(EditWidget(), static_cast<Qt::Key>(qtKey)); }

void MainWindowTest::Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(EditWidget(), Qt::Key_V, Qt::ControlModifier);
}

void MainWindowTest::PasteOverAll(const QString& text) {
    f->Edit1->SelectAll();
    Paste(text);
}

void MainWindowTest::ClickEntryField() { QTest::mouseClick(EditWidget(), Qt::LeftButton); }

void MainWindowTest::Click(TSpeedButton* button) { QTest::mouseClick(NativeWidget(button), Qt::LeftButton); }

void MainWindowTest::DoubleClickTape() { QTest::mouseDClick(TapeViewport(), Qt::LeftButton, {}, QPoint(5, 5)); }

std::vector<std::string> MainWindowTest::TapeLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < f->ListBox1->Items()->Count(); ++i) lines.push_back(f->ListBox1->Items()->Strings(i));
    return lines;
}

std::string MainWindowTest::Display() const { return f->Digit1->VisibleText(); }

TSpeedButton* MainWindowTest::Decimals(int places) const {
    TSpeedButton* const buttons[] = {f->SpeedButton13, f->SpeedButton6, f->SpeedButton10, f->SpeedButton11,
                                     f->SpeedButton12};
    EXPECT_GE(places, 0);
    EXPECT_LE(places, 4);
    return places >= 0 && places <= 4 ? buttons[places] : nullptr;
}

QWidget* MainWindowTest::EditWidget() const { return NativeWidget(f->Edit1); }

QAbstractScrollArea* MainWindowTest::TapeWidget() const {
    return qobject_cast<QAbstractScrollArea*>(NativeWidget(f->ListBox1));
}

QWidget* MainWindowTest::TapeViewport() const { return TapeWidget()->viewport(); }

std::set<std::string> MainWindowTest::DirectoryEntries(const fs::path& below) const {
    return ::DirectoryEntries(dir / below);
}
