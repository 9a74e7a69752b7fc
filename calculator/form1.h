// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The calculator's main window: its components, the state of the chain calculation,
// and the handlers of every event.
//
// The names here are the window's own and part of its behaviour, not placeholders to
// tidy: the components keep the framework's default names (Edit1, SpeedButton1 to
// SpeedButton14 with their gaps, kopieren1, ...), the handlers are named after the
// component and the event, the calculation step is rechnen. The components are declared
// in the window's own order below, from Edit1 on; form1_layout.cpp creates them in
// another, the order of the layout, from SpeedButton1 on.

#include <memory>

#include "digit/digit.h"
#include "framework/clipboard.h"
#include "framework/edit.h"
#include "framework/forms.h"
#include "framework/label.h"
#include "framework/list_box.h"
#include "framework/menus.h"
#include "framework/panel.h"
#include "framework/speed_button.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* AOwner);
    ~TForm1() override;

    // Components, owned by the window.
    TEdit* Edit1 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;   // "+"
    TSpeedButton* SpeedButton2 = nullptr;   // "-"
    TSpeedButton* SpeedButton3 = nullptr;   // "*"
    TSpeedButton* SpeedButton4 = nullptr;   // "/"
    TSpeedButton* SpeedButton5 = nullptr;   // "C"
    TSpeedButton* SpeedButton7 = nullptr;   // "="
    TSpeedButton* SpeedButton8 = nullptr;   // the clock (glyph, no caption)
    TSpeedButton* SpeedButton9 = nullptr;   // ","
    TSpeedButton* SpeedButton10 = nullptr;  // "0,00"
    TSpeedButton* SpeedButton11 = nullptr;  // "0,000"
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* kopieren1 = nullptr;
    TSpeedButton* SpeedButton6 = nullptr;   // "0,0"
    TSpeedButton* SpeedButton12 = nullptr;  // "0,0000"
    TSpeedButton* SpeedButton13 = nullptr;  // "0"
    TSpeedButton* SpeedButton14 = nullptr;  // the globe (glyph, no caption)
    TPanel* Panel1 = nullptr;
    TListBox* ListBox1 = nullptr;
    TPanel* Panel2 = nullptr;
    TDigit* Digit1 = nullptr;
    TLabel* Label1 = nullptr;

    // The chain calculation: the running result, the operator waiting to be applied
    // and the operator just requested (a blank for none).
    double Accumulator = 0;
    char PendingOp = ' ';
    char NextOp = ' ';
    std::unique_ptr<TClipboard> FormClipboard;

    // One calculation step.
    void rechnen();

    // Window and links.
    void FormCreate(TObject* Sender);
    void SpeedButton8Click(TObject* Sender);
    void SpeedButton14Click(TObject* Sender);
    void Label1Click(TObject* Sender);
    // F6 between the entry field and the tape.
    void Edit1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void ListBox1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

    // Entry field and decimal places.
    void Edit1Change(TObject* Sender);
    void Edit1Click(TObject* Sender);
    void SpeedButton9Click(TObject* Sender);
    void SpeedButton13Click(TObject* Sender);
    void SpeedButton6Click(TObject* Sender);
    void SpeedButton10Click(TObject* Sender);
    void SpeedButton11Click(TObject* Sender);
    void SpeedButton12Click(TObject* Sender);

    // Chain calculation and tape.
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void SpeedButton7Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, char& Key);

    // Tape file and value copy.
    void ListBox1DblClick(TObject* Sender);
    void kopieren1Click(TObject* Sender);

private:
    // Creates the components with their settings and binds their events.
    void CreateLayout();
};

extern TForm1* Form1;

// The maker's page and the publisher's site, whose host name the link label shows.
extern const char* const MakerPageAddress;
extern const char* const PublisherSiteAddress;
extern const char* const PublisherHostName;
