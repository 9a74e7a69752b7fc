// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The tape's file and the copy of a tape value.

#include "calculator/form1.h"
#include "calculator/tape_lines.h"
#include "framework/shell.h"

void TForm1::ListBox1DblClick(TObject*) {
    ListBox1->Items()->SaveToFile("Pultino.txt");
    ShellExecuteA(Handle(), "open", "Pultino.txt", "", "", SW_SHOWNORMAL);
}

void TForm1::kopieren1Click(TObject*) {
    const int index = ListBox1->ItemIndex();
    const std::string line = ListBox1->Items()->Strings(index);
    FormClipboard->SetAsText(ValueOfTapeLine(line));
}
