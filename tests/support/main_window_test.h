// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A fresh main window for each widget test, shown, with the keyboard focus in the entry
// field, in a scratch current directory of its own (where the tape file goes); the ways
// a user drives it (typing, pasting, clicking) and its controls by what they are.

#include <gtest/gtest.h>

#include <QString>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calculator/form1.h"
#include "tests/support/scratch_files.h"

class QAbstractScrollArea;
class QWidget;

// Whether the tests run under the address sanitizer, which slows every step and keeps
// freed memory in quarantine.
#if defined(__SANITIZE_ADDRESS__)
#define PULTINO_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PULTINO_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef PULTINO_TEST_ADDRESS_SANITIZER
inline constexpr bool kAddressSanitized = true;
#else
inline constexpr bool kAddressSanitized = false;
#endif

// The memory the process holds in bytes: under the address sanitizer the bytes it has
// allocated, else its resident size from /proc/self/statm.
std::size_t MemoryInUse();

// A display text of eight cells, right-aligned.
std::string Cells(const std::string& text);

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Whether SetUp puts the focus into the entry field itself; the start-up tests see
    // where the window puts it on its own.
    virtual bool FocusEntryField() const { return true; }

public:
    // Keys typed into the entry field, one by one, through its key handler.
    void Type(const QString& keys);
    void TypeKey(int qtKey);
    // Puts the text on the clipboard and pastes it with Ctrl+V over the selection.
    void Paste(const QString& text);
    // Replaces the whole entry text as the user would: select all, then paste.
    void PasteOverAll(const QString& text);
    // A left click into the entry field.
    void ClickEntryField();
    void Click(TSpeedButton* button);
    // A double click on the tape: the export and the request to open the file.
    void DoubleClickTape();

    std::vector<std::string> TapeLines() const;
    // The display's characters on show, e.g. "    1,50".
    std::string Display() const;

    // The buttons by their captions.
    TSpeedButton* Plus() const { return f->SpeedButton1; }
    TSpeedButton* Minus() const { return f->SpeedButton2; }
    TSpeedButton* Times() const { return f->SpeedButton3; }
    TSpeedButton* DividedBy() const { return f->SpeedButton4; }
    TSpeedButton* Clear() const { return f->SpeedButton5; }  // "C"
    TSpeedButton* Equals() const { return f->SpeedButton7; }
    TSpeedButton* Comma() const { return f->SpeedButton9; }
    // The button that shows numbers with `places` decimals: "0", "0,0" ... "0,0000".
    TSpeedButton* Decimals(int places) const;
    // The button that switches between the clock and the number.
    TSpeedButton* Clock() const { return f->SpeedButton8; }
    // The button that opens the maker's page.
    TSpeedButton* Globe() const { return f->SpeedButton14; }

    QWidget* EditWidget() const;
    QAbstractScrollArea* TapeWidget() const;
    QWidget* TapeViewport() const;

    // The names in the scratch directory, or in a folder below it.
    std::set<std::string> DirectoryEntries(const std::filesystem::path& below = ".") const;

    TForm1* f = nullptr;
    // The scratch directory, which is the current directory while the window is open.
    std::filesystem::path dir;

private:
    std::unique_ptr<ScratchDirectory> scratch_;
    std::filesystem::path previous_;
};
