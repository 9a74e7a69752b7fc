// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The services the window depends on failing at each point: the export's file at its
// creation, its first and a later write, its closing and its rename; the clipboard;
// the tape refusing a line. Each failure is reported with its text, leaves nothing
// half-done behind, and the next calculation works.

#include <QApplication>
#include <QClipboard>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "framework/forms.h"
#include "runtime/number_text.h"
#include "tests/hostile/allocation_hooks.h"
#include "tests/support/file_system_doubles.h"
#include "tests/support/main_window_test.h"
#include "tests/support/gui_test_support.h"

namespace {

struct ExportFault {
    const char* name;
    void (*fail)(FaultyFileSystem&);
    const char* message;
    int writesAtLeast;  // how far the export got before the failure; 0: not asked
};

const ExportFault kExportFaults[] = {
    {"create", [](FaultyFileSystem& fs) { fs.createUnnamedError = EACCES; },
     "Datei Pultino.txt kann nicht erstellt werden.", 0},
    {"first write", [](FaultyFileSystem& fs) { fs.failingWrite = 1; }, "Stream-Write-Fehler.", 0},
    {"later write", [](FaultyFileSystem& fs) { fs.failingWrite = 3; }, "Stream-Write-Fehler.", 3},
    {"close", [](FaultyFileSystem& fs) { fs.closeError = EIO; }, "Stream-Write-Fehler.", 0},
    {"rename", [](FaultyFileSystem& fs) { fs.renameError = EIO; }, "Datei Pultino.txt kann nicht erstellt werden.", 0},
};

class Faults : public MainWindowTest {
protected:
    // What the export asked the desktop to open.
    RecordedShell shell;

    // A chain left waiting for "+", with a tape of several write blocks (64 KB each).
    void CalculateALongTapeLines() {
        const std::string entry = "1" + std::string(100'000, ' ');  // blanks around convert
        for (int i = 0; i < 3; ++i) {
            f->Edit1->SetText(entry);
            Click(Plus());
        }
        ASSERT_EQ(f->Accumulator, 3);
        ASSERT_EQ(f->ListBox1->Items()->Count(), 3);
        tapeBefore = TapeLines();
    }

    // The next calculation works: "+ 4 =" on the waiting chain.
    void ExpectTheCalculationGoesOn(double expected) {
        PasteOverAll("4");
        Click(Equals());
        EXPECT_EQ(f->Accumulator, expected);
        EXPECT_EQ(TapeLines().back(), "= " + FloatToStr(expected));
    }

    std::vector<std::string> tapeBefore;
};

TEST_F(Faults, AFailedExportKeepsTheEarlierFile) {
    CalculateALongTapeLines();
    const std::string earlier = "earlier export\r\n";
    for (const ExportFault& fault : kExportFaults) {
        SCOPED_TRACE(fault.name);
        WriteFile("Pultino.txt", earlier);
        ReportedMessages.clear();
        shell.requests.clear();
        FaultyFileSystem failing;
        fault.fail(failing);
        DoubleClickTape();
        failing.Restore();

        ASSERT_EQ(ReportedMessages.size(), 1u);
        EXPECT_EQ(ReportedMessages[0].Text, fault.message);
        EXPECT_EQ(ReportedMessages[0].Title, Application->Title());
        EXPECT_EQ(ReportedMessages[0].OwnerWindow, f->Handle());  // over the window
        if (fault.writesAtLeast > 0) {
            EXPECT_GE(failing.writes, fault.writesAtLeast);
        }
        EXPECT_TRUE(shell.requests.empty());
        EXPECT_EQ(DirectoryEntries(), std::set<std::string>{"Pultino.txt"});
        EXPECT_EQ(ReadFile("Pultino.txt"), earlier);
        EXPECT_EQ(TapeLines(), tapeBefore);
        EXPECT_EQ(f->Accumulator, 3);
        EXPECT_EQ(f->PendingOp, '+');
    }
    // With the file system well again the same tape is exported whole.
    ReportedMessages.clear();
    DoubleClickTape();
    EXPECT_TRUE(ReportedMessages.empty());
    EXPECT_EQ(ReadFile("Pultino.txt").size(), 3 * (tapeBefore[0].size() + 2));
    ExpectTheCalculationGoesOn(7);
}

TEST_F(Faults, ClipboardFailureDoesNotStickToTheNextCopy) {
    PasteOverAll("12");
    Click(Plus());
    QGuiApplication::clipboard()->setText("held by another program");
    f->ListBox1->SetItemIndex(0);
    RefusedClipboard refused;
    EXPECT_FALSE(Application->Dispatch([this] { f->kopieren1Click(f->kopieren1); }));
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Text, "Zwischenablage kann nicht ge\xF6"
                                        "ffnet werden.");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "held by another program");
    EXPECT_EQ(f->ListBox1->ItemIndex(), 0);

    refused.Restore();
    EXPECT_TRUE(Application->Dispatch([this] { f->kopieren1Click(f->kopieren1); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), " 12");
    ExpectTheCalculationGoesOn(16);
}

TEST_F(Faults, ALineTheTapeCannotTakeStopsTheStep) {
    // One line of about a megabyte fills the tape's text store to its capacity, so the
    // next line, however short, needs a larger store: the one request that fails.
    const std::string entry = "5" + std::string(1'000'000, ' ');
    f->Edit1->SetText(entry);
    Click(Plus());
    ASSERT_EQ(f->ListBox1->Items()->Count(), 1);
    tapeBefore = TapeLines();
    PasteOverAll("2");
    ReportedMessages.clear();
    {
        const FailLargeAllocations outOfMemory(1'500'000);
        Click(Plus());
        EXPECT_GE(FailLargeAllocations::Refused(), 1);
    }
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Text, "Zeile kann nicht eingef\xFCgt werden.");
    // What the step did before the line stays done; nothing after it happened.
    EXPECT_EQ(TapeLines(), tapeBefore);
    EXPECT_EQ(f->Accumulator, 7);
    EXPECT_EQ(f->PendingOp, '+');
    EXPECT_EQ(f->Edit1->Text(), "2");
    // The tape's store is whole: its line reads back, and the next step adds its line.
    EXPECT_EQ(f->ListBox1->Items()->Strings(0).size(), tapeBefore[0].size());
    ExpectTheCalculationGoesOn(11);
}

}  // namespace
