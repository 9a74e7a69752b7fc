#pragma once
// A fresh main window for each widget test, shown and with the keyboard focus in the
// entry field, and the few ways the tests drive it: typing, pasting and clicking the
// real widgets.

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "calculator/form1.h"

class QAbstractScrollArea;
class QWidget;

class CalculatorWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Whether SetUp puts the focus into the entry field itself; the start-up tests see
    // where the window puts it on its own.
    virtual bool FocusEntryField() const { return true; }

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

    QWidget* EditWidget() const;
    QAbstractScrollArea* TapeWidget() const;
    QWidget* TapeViewport() const;

    std::vector<std::string> TapeLines() const;
    // The display's characters on show, e.g. "    1,50".
    std::string Display() const;

    TForm1* f = nullptr;
};

// A display text of eight cells, right-aligned.
std::string Cells(const std::string& text);
