// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry field and the decimal places of the display.

#include <algorithm>

#include "calculator/form1.h"
#include "runtime/exceptions.h"
#include "runtime/number_text.h"

void TForm1::Edit1Change(TObject*) {
    std::string text = Edit1->Text();
    Digit1->SetDisplayOn(true);
    if (text.find('.') != std::string::npos) {
        // All points at once: one nested change, however many points were pasted.
        std::replace(text.begin(), text.end(), '.', ',');
        Edit1->SetText(text);
    }
    try {
        const std::string entry = Edit1->Text();
        if (entry.empty()) {
            Digit1->SetValue(0);
        } else {
            double value;
            // A text that is not a number is never reported; the display keeps the
            // last number that was.
            if (TryTextToFloat(entry, value)) Digit1->SetValue(value);
        }
    } catch (const Exception&) {
    }
    SpeedButton8->SetFlat(Digit1->DisplayOn());
}

void TForm1::Edit1Click(TObject*) {
    if (Edit1->Text() == "0") Edit1->SetText("");
}

void TForm1::SpeedButton9Click(TObject*) { Edit1->SetText(Edit1->Text() + ","); }

void TForm1::SpeedButton13Click(TObject* Sender) {
    Digit1->SetFormatstring("8.0F");
    Edit1Change(Sender);
}

void TForm1::SpeedButton6Click(TObject* Sender) {
    Digit1->SetFormatstring("8.1F");
    Edit1Change(Sender);
}

void TForm1::SpeedButton10Click(TObject* Sender) {
    Digit1->SetFormatstring("8.2F");
    Edit1Change(Sender);
}

void TForm1::SpeedButton11Click(TObject* Sender) {
    Digit1->SetFormatstring("8.3F");
    Edit1Change(Sender);
}

void TForm1::SpeedButton12Click(TObject* Sender) {
    Digit1->SetFormatstring("8.4F");
    Edit1Change(Sender);
}
