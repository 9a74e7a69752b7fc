// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The chain calculation, strictly from left to right, and the tape that records it.

#include "calculator/arithmetic.h"
#include "calculator/form1.h"
#include "calculator/tape_lines.h"
#include "runtime/number_text.h"

void TForm1::rechnen() {
    // An arithmetic error leaves here, before the step has any effect.
    Accumulator = ApplyOperator(PendingOp, Accumulator, Digit1->Value());
    ListBox1->Items()->Add(StepLine(PendingOp, Edit1->Text(), Accumulator));
    Edit1->SetText("");
    PendingOp = NextOp;
    if (PendingOp == '=') {
        Edit1->SetText(FloatToStr(Accumulator));
        ListBox1->Items()->Add(ResultLine(Edit1->Text()));
        PendingOp = ' ';
    }
    ListBox1->SetTopIndex(ListBox1->Items()->Count() - 1);
}

void TForm1::SpeedButton1Click(TObject*) {
    NextOp = '+';
    rechnen();
}

void TForm1::SpeedButton2Click(TObject*) {
    NextOp = '-';
    rechnen();
}

void TForm1::SpeedButton3Click(TObject*) {
    NextOp = '*';
    rechnen();
}

void TForm1::SpeedButton4Click(TObject*) {
    NextOp = '/';
    rechnen();
}

void TForm1::SpeedButton7Click(TObject*) {
    NextOp = '=';
    rechnen();
}

void TForm1::SpeedButton5Click(TObject*) {
    ListBox1->Items()->Clear();
    Edit1->SetText("");
    Accumulator = 0;
    PendingOp = ' ';
}

void TForm1::Edit1KeyPress(TObject* Sender, char& Key) {
    // One key runs at most one action: a key that matched is a blank for the tests
    // after it, and the blank is what the field then inserts.
    if (Key == '+') {
        SpeedButton1Click(Sender);
        Key = ' ';
    }
    if (Key == '-') {
        SpeedButton2Click(Sender);
        Key = ' ';
    }
    if (Key == '*') {
        SpeedButton3Click(Sender);
        Key = ' ';
    }
    if (Key == '/') {
        SpeedButton4Click(Sender);
        Key = ' ';
    }
    if (Key == '=' || Key == 13) {
        SpeedButton7Click(Sender);
        Key = ' ';
    }
    if (Key == 'C' || Key == 'c') {
        SpeedButton5Click(Sender);
        Key = ' ';
    }
    if (Key == '.') Key = ',';
}
