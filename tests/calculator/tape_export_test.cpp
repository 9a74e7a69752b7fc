// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The tape's export to "Pultino.txt" on a double click, and the copy of a tape line's
// value from the tape's context menu.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "framework/qt/qt_text.h"
#include "framework/shell.h"
#include "tests/support/main_window_test.h"
#include "tests/support/file_system_doubles.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/skips_fail_in_ci.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Records what the shell would have been asked to open.
class TapeExport : public MainWindowTest {
protected:
    // 12 + 5 Enter, typed: three lines.
    void CalculateTwelvePlusFive() {
        Type("12+5");
        TypeKey(Qt::Key_Return);
        ASSERT_EQ(TapeLines(), (Lines{"  12\t\t => 12", "+  5\t\t => 17", "= 17"}));
    }

    void ExpectOpenedTheFile(const ShellRequest& r) {
        EXPECT_EQ(r.Verb, "open");
        EXPECT_EQ(r.File, "Pultino.txt");
        EXPECT_EQ(r.Parameters, "");
        EXPECT_EQ(r.Directory, "");
        EXPECT_EQ(r.ShowCommand, SW_SHOWNORMAL);
        EXPECT_EQ(r.OwnerWindow, f->Handle());
    }

    RecordedShell shell;
};

TEST_F(TapeExport, WritesEveryLineAndOpensTheFile) {
    CalculateTwelvePlusFive();
    DoubleClickTape();
    EXPECT_TRUE(ReportedMessages.empty());
    EXPECT_EQ(ReadFile("Pultino.txt"), "  12\t\t => 12\r\n+  5\t\t => 17\r\n= 17\r\n");
    ASSERT_EQ(shell.requests.size(), 1u);
    ExpectOpenedTheFile(shell.requests[0]);
    EXPECT_EQ(DirectoryEntries(), (std::set<std::string>{"Pultino.txt"}));
}

TEST_F(TapeExport, LeavesTapeAndCalculationAlone) {
    Type("12+5");
    DoubleClickTape();
    EXPECT_EQ(TapeLines(), (Lines{"  12\t\t => 12"}));
    EXPECT_EQ(f->Accumulator, 12.0);
    EXPECT_EQ(f->PendingOp, '+');
    EXPECT_EQ(f->Edit1->Text(), " 5");
    EXPECT_EQ(Display(), Cells("5,00"));
}

TEST_F(TapeExport, AnEmptyTapeGivesAnEmptyFileThatIsOpenedToo) {
    DoubleClickTape();
    EXPECT_TRUE(ReportedMessages.empty());
    ASSERT_TRUE(fs::exists("Pultino.txt"));
    EXPECT_EQ(fs::file_size("Pultino.txt"), 0u);
    ASSERT_EQ(shell.requests.size(), 1u);
    ExpectOpenedTheFile(shell.requests[0]);
}

TEST_F(TapeExport, ASecondExportOverwritesTheFirstCompletely) {
    CalculateTwelvePlusFive();
    DoubleClickTape();
    Click(Clear());
    Type("7");
    Click(Plus());
    DoubleClickTape();
    EXPECT_EQ(ReadFile("Pultino.txt"), "  7\t\t => 7\r\n");
    EXPECT_EQ(shell.requests.size(), 2u);
}

TEST_F(TapeExport, KeepsWindows1252BytesAsTheyAre) {
    PasteOverAll(QString::fromUtf8("12\u00e4"));
    ASSERT_EQ(f->Edit1->Text(), "12\xE4");
    Click(Plus());
    DoubleClickTape();
    // The text is no number: the step takes the operand of before, the start 0.
    EXPECT_EQ(ReadFile("Pultino.txt"), "  12\xE4\t\t => 0\r\n");
}

TEST_F(TapeExport, WritesAVeryLongLineWhole) {
    const std::string digits(10000, '1');
    PasteOverAll(QString::fromStdString(digits));
    ASSERT_EQ(f->Edit1->Text(), digits);
    Click(Plus());
    Type("1");
    Click(Plus());
    DoubleClickTape();
    const std::string expected = "  " + digits + "\t\t => 0\r\n+ 1\t\t => 1\r\n";
    const std::string written = ReadFile("Pultino.txt");
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

TEST_F(TapeExport, ADirectoryOfTheNameBlocksTheExport) {
    fs::create_directory("Pultino.txt");
    CalculateTwelvePlusFive();
    DoubleClickTape();
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Title, "Quarnholts Pultino");
    EXPECT_EQ(ReportedMessages[0].OwnerWindow, f->Handle());  // over the window
    EXPECT_EQ(ReportedMessages[0].Text, "Datei Pultino.txt kann nicht erstellt werden.");
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_TRUE(fs::is_directory("Pultino.txt"));
    EXPECT_EQ(DirectoryEntries(), (std::set<std::string>{"Pultino.txt"}));
    EXPECT_EQ(TapeLines().size(), 3u);
}

TEST_F(TapeExport, ALinkNamedLikeTheFileLeadsToTheFileThatIsWritten) {
    fs::create_directory("elsewhere");
    WriteFile("elsewhere/tape.txt", "earlier\r\n");
    fs::create_symlink("elsewhere/tape.txt", "Pultino.txt");
    CalculateTwelvePlusFive();
    DoubleClickTape();
    EXPECT_TRUE(ReportedMessages.empty());
    EXPECT_TRUE(fs::is_symlink("Pultino.txt"));
    EXPECT_EQ(fs::read_symlink("Pultino.txt"), "elsewhere/tape.txt");
    EXPECT_EQ(ReadFile("elsewhere/tape.txt"), "  12\t\t => 12\r\n+  5\t\t => 17\r\n= 17\r\n");
    EXPECT_EQ(DirectoryEntries("elsewhere"), (std::set<std::string>{"tape.txt"}));
    ASSERT_EQ(shell.requests.size(), 1u);
    ExpectOpenedTheFile(shell.requests[0]);
}

// While alive, the process acts as a normal user towards the file system (root may
// write any file, so a read-only file means nothing to it).
class ActingAsUser {
public:
    static constexpr uid_t kUser = 1234;
    ActingAsUser() { active = setegid(kUser) == 0 && seteuid(kUser) == 0; }
    ~ActingAsUser() {
        if (seteuid(0) != 0 || setegid(0) != 0) std::abort();
    }
    bool active = false;
};

TEST_F(TapeExport, AReadOnlyFileOfTheUsersIsReportedAndKeptAndNothingIsOpened) {
    if (geteuid() != 0) PULTINO_SKIP() << "acting as another user needs root";
    WriteFile("Pultino.txt", "kept\r\n");
    // The user's own directory and file: only the file's mode says no.
    ASSERT_EQ(chown(dir.c_str(), ActingAsUser::kUser, ActingAsUser::kUser), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    ASSERT_EQ(chown("Pultino.txt", ActingAsUser::kUser, ActingAsUser::kUser), 0);
    ASSERT_EQ(chmod("Pultino.txt", 0444), 0);
    struct stat before {};
    ASSERT_EQ(stat("Pultino.txt", &before), 0);
    CalculateTwelvePlusFive();
    {
        ActingAsUser user;
        ASSERT_TRUE(user.active);
        DoubleClickTape();
    }
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Text, "Datei Pultino.txt kann nicht erstellt werden.");
    EXPECT_TRUE(shell.requests.empty());
    struct stat after {};
    ASSERT_EQ(stat("Pultino.txt", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0444u);
    EXPECT_EQ(ReadFile("Pultino.txt"), "kept\r\n");
    EXPECT_EQ(DirectoryEntries(), (std::set<std::string>{"Pultino.txt"}));
}

TEST_F(TapeExport, AFailedWriteKeepsTheEarlierFile) {
    CalculateTwelvePlusFive();
    DoubleClickTape();
    const std::string earlier = ReadFile("Pultino.txt");
    ASSERT_FALSE(earlier.empty());
    shell.requests.clear();

    FaultyFileSystem failing;  // a disk that fills up while the tape is written
    failing.everyWriteFails = true;
    Type("+1");
    DoubleClickTape();
    failing.Restore();

    EXPECT_GT(failing.writes, 0);
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Title, "Quarnholts Pultino");
    EXPECT_EQ(ReportedMessages[0].OwnerWindow, f->Handle());  // over the window
    EXPECT_EQ(ReportedMessages[0].Text, "Stream-Write-Fehler.");
    EXPECT_EQ(ReadFile("Pultino.txt"), earlier);
    EXPECT_EQ(DirectoryEntries(), (std::set<std::string>{"Pultino.txt"}));
    EXPECT_TRUE(shell.requests.empty());
}

// --- A pipe of the file's name -----------------------------------------------------

namespace {

// A pipe named "Pultino.txt" in the current directory, open at its reading end (without
// waiting for a writer) for as long as the reader lives, reading nothing unless told.
class PipeReader {
public:
    PipeReader() {
        if (mkfifo("Pultino.txt", 0600) == 0) fd_ = open("Pultino.txt", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~PipeReader() {
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) close(fd_);
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    bool Open() const { return fd_ >= 0; }

    // On a thread of its own: reads `bytes` as they come, then closes its end while the
    // writer is still writing. With a pause, it reads at most `chunk` bytes at a time and
    // waits that long after each, as a slow reader does.
    void ReadThenClose(std::size_t bytes, std::size_t chunk = 256,
                       std::chrono::milliseconds pause = std::chrono::milliseconds(0)) {
        thread_ = std::thread([this, bytes, chunk, pause] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            std::vector<char> buf(chunk);
            while (read_ < bytes && std::chrono::steady_clock::now() < giveUp) {
                const ssize_t n = read(fd_, buf.data(), std::min(buf.size(), bytes - read_));
                if (n > 0) {
                    read_ += static_cast<std::size_t>(n);
                    std::this_thread::sleep_for(pause);
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
            close(fd_);
            fd_ = -1;
        });
    }
    std::size_t BytesRead() {
        if (thread_.joinable()) thread_.join();
        return read_;
    }

private:
    int fd_ = -1;
    std::size_t read_ = 0;
    std::thread thread_;
};

// Far more than a pipe holds: a tape whose first entry is 200,000 digits, pasted.
class TapeIntoAPipe : public TapeExport {
protected:
    void PasteALongEntry() {
        PasteOverAll(QString::fromStdString(std::string(200000, '7')));
        Click(Plus());
        tapeBefore = TapeLines();
        ASSERT_EQ(tapeBefore.size(), 1u);
        ASSERT_GT(tapeBefore[0].size(), 200000u);
    }

    void ExpectTheWriteErrorAndTheTapeKept() {
        ASSERT_EQ(ReportedMessages.size(), 1u);
        EXPECT_EQ(ReportedMessages[0].Text, "Stream-Write-Fehler.");
        EXPECT_EQ(ReportedMessages[0].OwnerWindow, f->Handle());
        EXPECT_TRUE(shell.requests.empty());
        EXPECT_TRUE(TapeLines() == tapeBefore);
        EXPECT_TRUE(f->Visible());
    }

    Lines tapeBefore;
};

}  // namespace

TEST_F(TapeIntoAPipe, AReaderThatGoesAwayIsAWriteErrorNotTheEndOfTheProgram) {
    PasteALongEntry();
    PipeReader reader;
    ASSERT_TRUE(reader.Open());
    reader.ReadThenClose(100);
    DoubleClickTape();
    EXPECT_EQ(reader.BytesRead(), 100u);
    ExpectTheWriteErrorAndTheTapeKept();
}

TEST_F(TapeIntoAPipe, AReaderThatNeverReadsHoldsTheWindowOnlyAMoment) {
    PasteALongEntry();
    PipeReader reader;
    ASSERT_TRUE(reader.Open());
    const auto start = std::chrono::steady_clock::now();
    DoubleClickTape();
    const auto held = std::chrono::steady_clock::now() - start;
    ExpectTheWriteErrorAndTheTapeKept();
    // The promise to the user: the window answers again within two seconds.
    EXPECT_LT(held, std::chrono::seconds(2));
}

TEST_F(TapeIntoAPipe, AReaderThatKeepsReadingSlowlyGetsTheWholeTape) {
    PasteALongEntry();
    PipeReader reader;
    ASSERT_TRUE(reader.Open());
    // Some 100 KB a second: the 200 KB line takes about two seconds, twice the time a
    // reader that takes nothing is given.
    const std::size_t whole = tapeBefore[0].size() + 2;
    reader.ReadThenClose(whole, 2048, std::chrono::milliseconds(20));
    DoubleClickTape();
    EXPECT_EQ(reader.BytesRead(), whole);
    EXPECT_TRUE(ReportedMessages.empty()) << (ReportedMessages.empty() ? "" : ReportedMessages[0].Text);
    EXPECT_EQ(shell.requests.size(), 1u);
}

TEST_F(TapeIntoAPipe, AReaderThatTakesEverythingGetsTheTape) {
    CalculateTwelvePlusFive();
    PipeReader reader;
    ASSERT_TRUE(reader.Open());
    const std::string expected = "  12\t\t => 12\r\n+  5\t\t => 17\r\n= 17\r\n";
    reader.ReadThenClose(expected.size());
    DoubleClickTape();
    EXPECT_EQ(reader.BytesRead(), expected.size());
    EXPECT_TRUE(ReportedMessages.empty());
    ASSERT_EQ(shell.requests.size(), 1u);
    ExpectOpenedTheFile(shell.requests[0]);
}

TEST_F(TapeIntoAPipe, APipeWithoutAReaderCannotBeCreated) {
    ASSERT_EQ(mkfifo("Pultino.txt", 0600), 0);
    CalculateTwelvePlusFive();
    DoubleClickTape();
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Text, "Datei Pultino.txt kann nicht erstellt werden.");
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_EQ(TapeLines().size(), 3u);
}

// --- The copy -----------------------------------------------------------------------

class TapeCopy : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QGuiApplication::clipboard()->setText("vorher");
    }
    static std::string ClipboardText() { return FromQt(QGuiApplication::clipboard()->text()); }

    int RowHeight() const { return QFontMetrics(TapeWidget()->font()).height(); }
    QPoint RowCentre(int visibleRow) const { return QPoint(10, visibleRow * RowHeight() + RowHeight() / 2); }

    // Opens the tape's context menu over a line, as a right click does, and returns it.
    // A real mouse is over the line before it clicks, so the cursor has a position: the
    // menu compares the click on its item with it to tell a click from a press that opened
    // it, and with no position known some Qt versions take the click for the latter.
    QMenu* OpenContextMenu(int visibleRow) {
        QCursor::setPos(TapeViewport()->mapToGlobal(RowCentre(visibleRow)));
        QTest::mouseMove(TapeViewport(), RowCentre(visibleRow));
        QTest::mouseClick(TapeViewport(), Qt::RightButton, {}, RowCentre(visibleRow));
        if (!qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, RowCentre(visibleRow),
                                    TapeViewport()->mapToGlobal(RowCentre(visibleRow)));
            QApplication::sendEvent(TapeViewport(), &event);
        }
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Chooses "kopieren" in an open context menu.
    void ChooseCopy(QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        QAction* action = menu->actions().first();
        EXPECT_EQ(action->text(), QString("&kopieren"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QCoreApplication::processEvents();
        if (menu->isVisible()) menu->close();
    }
};

struct CopyCase {
    const char* line;
    const char* copied;
};

TEST_F(TapeCopy, GivesTheNumberEnteredInTheSelectedStep) {
    const CopyCase cases[] = {
        {"  12\t\t => 12", " 12"}, {"+ 5\t\t => 17", "5"},
        {"+  5\t\t => 17", " 5"},  {"= 17", "17"},
        {"* \t\t => 0", ""},       {"/ 3\t\t => 0,333333333333333", "3"},
    };
    for (const CopyCase& c : cases) f->ListBox1->Items()->Add(c.line);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].line);
        QGuiApplication::clipboard()->setText("vorher");
        f->ListBox1->SetItemIndex(i);
        f->kopieren1->Click();
        EXPECT_EQ(ClipboardText(), cases[i].copied);
    }
    EXPECT_TRUE(ReportedMessages.empty());
}

TEST_F(TapeCopy, TheContextMenuCopiesTheLineSelectedWithTheMouse) {
    Type("12+5*2");
    Click(Equals());
    ASSERT_EQ(TapeLines(), (Lines{"  12\t\t => 12", "+  5\t\t => 17", "*  2\t\t => 34", "= 34"}));
    f->ListBox1->SetTopIndex(0);
    QTest::mouseClick(TapeViewport(), Qt::LeftButton, {}, RowCentre(1));
    ASSERT_EQ(f->ListBox1->ItemIndex(), 1);

    // The right click is over another line: the selection stays where it was.
    QMenu* menu = OpenContextMenu(0);
    EXPECT_EQ(f->ListBox1->ItemIndex(), 1);
    ChooseCopy(menu);
    EXPECT_TRUE(ReportedMessages.empty());
    EXPECT_EQ(ClipboardText(), " 5");
    EXPECT_EQ(f->ListBox1->ItemIndex(), 1);
    // Tape and calculation are left as they were.
    EXPECT_EQ(TapeLines().size(), 4u);
    EXPECT_EQ(f->Accumulator, 34.0);
    EXPECT_EQ(f->Edit1->Text(), "34");
}

TEST_F(TapeCopy, ReplacesEveryFormatTheClipboardHeld) {
    auto* mime = new QMimeData;
    mime->setHtml("<b>alt</b>");
    mime->setText("alt");
    QGuiApplication::clipboard()->setMimeData(mime);
    f->ListBox1->Items()->Add("= 17");
    f->ListBox1->SetItemIndex(0);
    f->kopieren1->Click();
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->hasHtml());
    EXPECT_EQ(now->text(), QString("17"));
}

TEST_F(TapeCopy, WithoutASelectionReportsTheListIndex) {
    Type("3+");
    ASSERT_EQ(f->ListBox1->ItemIndex(), -1);
    f->kopieren1->Click();
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Title, "Quarnholts Pultino");
    EXPECT_EQ(ReportedMessages[0].OwnerWindow, f->Handle());  // over the window
    // The text ends in ")": no full stop is added.
    EXPECT_EQ(ReportedMessages[0].Text, "Der Index der Liste \xFC"
                                        "berschreitet das Maximum (-1)");
    EXPECT_EQ(ClipboardText(), "vorher");
}

TEST_F(TapeCopy, AClearedTapeHasNoSelectionAnyMore) {
    Type("3+");
    f->ListBox1->SetItemIndex(0);
    Click(Clear());
    Type("4+");
    ASSERT_EQ(f->ListBox1->Items()->Count(), 1);
    f->kopieren1->Click();
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Text, "Der Index der Liste \xFC"
                                        "berschreitet das Maximum (-1)");
    EXPECT_EQ(ClipboardText(), "vorher");
}

TEST_F(TapeCopy, AnUnopenableClipboardIsReported) {
    Type("3+");
    f->ListBox1->SetItemIndex(0);
    const RefusedClipboard refused;
    f->kopieren1->Click();
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Title, "Quarnholts Pultino");
    EXPECT_EQ(ReportedMessages[0].OwnerWindow, f->Handle());  // over the window
    EXPECT_EQ(ReportedMessages[0].Text, "Zwischenablage kann nicht ge\xF6"
                                        "ffnet werden.");
    EXPECT_EQ(ClipboardText(), "vorher");
    EXPECT_EQ(f->ListBox1->ItemIndex(), 0);
}

}  // namespace

// --- Ctrl+C in the tape ---------------------------------------------------------------

struct KeyCopyCase {
    const char* name;
    int selected;           // the line selected before the key, -1 for none
    bool clipboardRefused;  // the desktop's clipboard cannot be opened
    const char* copied;     // on the clipboard afterwards
    const char* reported;   // the one message box's text, nullptr for none
};

TEST_F(TapeCopy, CtrlCInTheTapeCopiesAsKopierenDoesWithItsErrors) {
    const KeyCopyCase cases[] = {
        {"ResultLine", 3, false, "34", nullptr},
        {"StepLineWithTheTypedBlank", 1, false, " 5", nullptr},
        {"NoLineSelected", -1, false, "vorher",
         "Der Index der Liste \xFC"
         "berschreitet das Maximum (-1)"},
        {"ClipboardRefused", 0, true, "vorher",
         "Zwischenablage kann nicht ge\xF6"
         "ffnet werden."},
    };
    Type("12+5*2");
    Click(Equals());
    ASSERT_EQ(TapeLines(), (Lines{"  12\t\t => 12", "+  5\t\t => 17", "*  2\t\t => 34", "= 34"}));
    for (const KeyCopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText("vorher");
        ReportedMessages.clear();
        f->ListBox1->SetFocus();
        f->ListBox1->SetItemIndex(c.selected);
        {
            std::unique_ptr<RefusedClipboard> refused;
            if (c.clipboardRefused) refused = std::make_unique<RefusedClipboard>();
            QTest::keyClick(TapeWidget(), Qt::Key_C, Qt::ControlModifier);
        }
        EXPECT_EQ(ClipboardText(), c.copied);
        if (c.reported) {
            ASSERT_EQ(ReportedMessages.size(), 1u);
            EXPECT_EQ(ReportedMessages[0].Title, "Quarnholts Pultino");
            EXPECT_EQ(ReportedMessages[0].OwnerWindow, f->Handle());
            EXPECT_EQ(ReportedMessages[0].Text, c.reported);
        } else {
            EXPECT_TRUE(ReportedMessages.empty());
        }
        // Nothing else moves: the focus, the selection, the tape and the calculation.
        EXPECT_TRUE(TapeWidget()->hasFocus());
        EXPECT_EQ(f->ListBox1->ItemIndex(), c.selected);
        EXPECT_EQ(TapeLines().size(), 4u);
        EXPECT_EQ(f->Accumulator, 34.0);
        EXPECT_EQ(f->Edit1->Text(), "34");
    }
}

TEST_F(TapeCopy, CInTheTapeWithoutCtrlCopiesNothing) {
    Type("3+");
    f->ListBox1->SetFocus();
    f->ListBox1->SetItemIndex(0);
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)})
        QTest::keyClick(TapeWidget(), Qt::Key_C, modifiers);
    EXPECT_EQ(ClipboardText(), "vorher");
    EXPECT_TRUE(ReportedMessages.empty());
}

TEST_F(TapeCopy, TheMenuItemShowsItsKey) {
    f->ListBox1->Items()->Add("= 17");
    QMenu* menu = OpenContextMenu(0);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* action = menu->actions().first();
    EXPECT_EQ(action->text(), QString("&kopieren"));
    // In the window's language, as the toolkit writes it beside the caption.
    EXPECT_EQ(action->shortcut().toString(QKeySequence::NativeText), QString("Strg+C"));
    menu->close();
}
