#pragma once
// A fresh main window in a scratch current directory of its own, and the few ways the
// tests drive it: pasting, clicking, exporting.

#include <gtest/gtest.h>

#include <QString>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "calculator/form1.h"
#include "tests/support/gui_test_support.h"

class HostileWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the text on the clipboard and pastes it with Ctrl+V over the whole entry text.
    void PasteOverAll(const QString& text);
    void Click(TSpeedButton* button);
    // A double click on the tape: the export and the request to open the file.
    void DoubleClickTape();

    std::vector<std::string> DirectoryEntries() const;
    static std::string ReadFile(const std::string& path);
    static void WriteFile(const std::string& path, const std::string& content);

    TForm1* f = nullptr;
    std::filesystem::path dir;
    // What the tape export asked the desktop to open.
    RecordedShell shell;

private:
    std::filesystem::path previous_;
};

// The process's resident memory in bytes, from /proc/self/statm.
std::size_t MemoryInUse();
