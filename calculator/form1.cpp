// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as a whole: creation, the clock button and the two web links.

#include "calculator/form1.h"

#include "framework/shell.h"

TForm1* Form1 = nullptr;

const char* const MakerPageAddress = "http://www.quarnholt.example/index.htm";
const char* const PublisherHostName = "www.velmora.example";
const char* const PublisherSiteAddress = "http://www.velmora.example";

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) { CreateLayout(); }

TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject*) {
    PendingOp = ' ';
    NextOp = ' ';
    FormClipboard = std::make_unique<TClipboard>();
}

void TForm1::SpeedButton8Click(TObject*) {
    Digit1->SetDisplayOn(!Digit1->DisplayOn());
    SpeedButton8->SetFlat(Digit1->DisplayOn());
    // The display is no focus a reader follows: a reader user hears what it now shows.
    Digit1->AnnounceShown(Digit1->DisplayOn() ? Digit1->AccessibleText() : "Uhr");
}

void TForm1::SpeedButton14Click(TObject*) { ShellExecuteA(Handle(), "open", MakerPageAddress, "", "", SW_SHOWNORMAL); }

void TForm1::Label1Click(TObject*) { ShellExecuteA(Handle(), "open", PublisherSiteAddress, "", "", SW_SHOWNORMAL); }

void TForm1::Edit1KeyDown(TObject*, WORD& Key, TShiftState) {
    // F6 (with Shift too) goes to the tape: to its selected line, else the newest.
    if (Key != VK_F6) return;
    Key = 0;
    if (ListBox1->ItemIndex() < 0) ListBox1->SetItemIndex(ListBox1->Items()->Count() - 1);
    ListBox1->SetFocus();
}

void TForm1::ListBox1KeyDown(TObject*, WORD& Key, TShiftState) {
    // F6, Shift+F6 and Escape go back to the entry field.
    if (Key != VK_F6 && Key != VK_ESCAPE) return;
    Key = 0;
    Edit1->SetFocus();
}
