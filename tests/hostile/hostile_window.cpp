/*
 * Gives each test a fresh main window inside its own temporary directory, which is made the
 * current one. TearDown closes the window, returns to the previous directory and deletes the
 * scratch one. The helpers drive the window with Qt test events, and the file helpers use paths
 * relative to the scratch directory. MemoryInUse reports the sanitizer's held bytes, or else the
 * resident pages.
 */
#include "tests/hostile/hostile_window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <unistd.h>

#include "digit/digit.h"
#include "framework/qt/impl.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/main_window.h"

namespace fs = std::filesystem;

// mkdtemp fills in the XXXXXX in place, so pattern then holds the created name.
void HostileWindow::SetUp() {
    char pattern[] = "/tmp/pultino-hostile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    // The old directory is kept for TearDown, and relative names like Pultino.txt now land in the
    // scratch directory.
    previous_ = fs::current_path();
    fs::current_path(dir);
    ReportedMessages.clear();
    f = OpenMainWindow();
    ASSERT_NE(f, nullptr);
}

void HostileWindow::TearDown() {
    CloseMainWindow(f);
    fs::current_path(previous_);
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

void HostileWindow::PasteOverAll(const QString& text) {
    // Selecting everything first makes the paste replace the text rather than insert at the
    // cursor.
    f->Edit1->SelectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(NativeWidget(f->Edit1), Qt::Key_V, Qt::ControlModifier);
}

void HostileWindow::Click(TSpeedButton* button) { QTest::mouseClick(NativeWidget(button), Qt::LeftButton); }

void HostileWindow::DoubleClickTape() {
    auto* tape = qobject_cast<QAbstractScrollArea*>(NativeWidget(f->ListBox1));
    // A scroll area receives its mouse events on its viewport, not on itself.
    QTest::mouseDClick(tape->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
}

std::vector<std::string> HostileWindow::DirectoryEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

std::string HostileWindow::ReadFile(const std::string& path) {
    // Binary mode keeps CR LF as written, and a missing file reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void HostileWindow::WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, and Clang through __has_feature.
#define PULTINO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PULTINO_ASAN 1
#endif
#endif

#ifdef PULTINO_ASAN
// The sanitizer run-time's own count of the bytes the program holds.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::size_t MemoryInUse() {
#ifdef PULTINO_ASAN
    // The sanitizer keeps freed blocks in quarantine, so the resident size says little
    // there; the bytes the program holds are what can grow.
    return __sanitizer_get_current_allocated_bytes();
#else
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    // The second field of statm is the count of resident pages, and if the file cannot be read the
    // result stays 0.
    statm >> total >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}
