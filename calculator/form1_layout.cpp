// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as it is laid out: one block a component, in the order of creation.

#include "calculator/form1.h"
#include "calculator/window_keys.h"

namespace {

// The window's own font and the small one of the decimal-place buttons.
TFont WindowFont() { return TFont{"MS Sans Serif", -11, clWindowText, false, TFontCharset::DEFAULT_CHARSET}; }
TFont SmallFont() { return TFont{"MS Serif", -8, clWindowText, false, TFontCharset::ANSI_CHARSET}; }

template <class Handler>
TNotifyEvent Bind(TForm1* form, Handler handler) {
    return [form, handler](TObject* sender) { (form->*handler)(sender); };
}

TSpeedButton* NewSpeedButton(TForm1* form, const char* name, int left, int top, int width, int height,
                             const char* caption) {
    auto* b = new TSpeedButton(form);
    b->SetName(name);
    b->SetParent(form);
    b->SetFont(form->Font());
    b->SetBounds(left, top, width, height);
    if (caption) b->SetCaption(caption);
    return b;
}

// The key that does what the button does, from the window's table of keys, told to
// screen readers and named in the hint (shown only where ShowHint says so).
void SetKey(TSpeedButton* b, const char* hint) {
    b->SetShortCut(KeyOfComponent(b->Name()));
    b->SetHint(hint);
}

}  // namespace

void TForm1::CreateLayout() {
    SetName("Form1");
    SetCaption("lernivo | velmora \x96 Ondrix Pultino");
    SetBorderIcons(static_cast<int>(TBorderIcon::biSystemMenu) | static_cast<int>(TBorderIcon::biMinimize));
    SetPosition(266, 216);
    SetClientSize(507, 185);
    SetColor(clBtnFace);
    SetFont(WindowFont());
    OnCreate = Bind(this, &TForm1::FormCreate);

    SpeedButton1 = NewSpeedButton(this, "SpeedButton1", 240, 130, 17, 17, "+");
    SetKey(SpeedButton1, "Plus (+)");
    SpeedButton1->OnClick = Bind(this, &TForm1::SpeedButton1Click);

    SpeedButton2 = NewSpeedButton(this, "SpeedButton2", 257, 130, 17, 17, "-");
    SetKey(SpeedButton2, "Minus (-)");
    SpeedButton2->OnClick = Bind(this, &TForm1::SpeedButton2Click);

    SpeedButton3 = NewSpeedButton(this, "SpeedButton3", 274, 130, 17, 17, "*");
    SetKey(SpeedButton3, "Mal (*)");
    SpeedButton3->OnClick = Bind(this, &TForm1::SpeedButton3Click);

    SpeedButton4 = NewSpeedButton(this, "SpeedButton4", 291, 130, 17, 17, "/");
    SetKey(SpeedButton4, "Geteilt durch (/)");
    SpeedButton4->OnClick = Bind(this, &TForm1::SpeedButton4Click);

    SpeedButton5 = NewSpeedButton(this, "SpeedButton5", 328, 130, 17, 17, "C");
    SetKey(SpeedButton5, "Alles l\xF6schen (C)");
    SpeedButton5->OnClick = Bind(this, &TForm1::SpeedButton5Click);

    SpeedButton7 = NewSpeedButton(this, "SpeedButton7", 352, 130, 33, 17, "=");
    SetKey(SpeedButton7, "Ergebnis (= oder Eingabetaste)");
    SpeedButton7->OnClick = Bind(this, &TForm1::SpeedButton7Click);

    SpeedButton8 = NewSpeedButton(this, "SpeedButton8", 480, 160, 20, 20, nullptr);
    SpeedButton8->LoadGlyphFromResourceName("CLOCKGLYPH");
    SpeedButton8->SetNumGlyphs(2);
    SpeedButton8->SetFlat(false);
    SpeedButton8->SetAccessibleName("Uhr");
    SetKey(SpeedButton8, "Uhr oder Zahl (Strg+T)");
    SpeedButton8->OnClick = Bind(this, &TForm1::SpeedButton8Click);

    SpeedButton9 = NewSpeedButton(this, "SpeedButton9", 307, 130, 17, 17, ",");
    SetKey(SpeedButton9, "Komma (,)");
    SpeedButton9->OnClick = Bind(this, &TForm1::SpeedButton9Click);

    SpeedButton10 = NewSpeedButton(this, "SpeedButton10", 289, 152, 32, 15, "0,00");
    SpeedButton10->SetFont(SmallFont());
    SetKey(SpeedButton10, "2 Nachkommastellen (Strg+2)");
    SpeedButton10->OnClick = Bind(this, &TForm1::SpeedButton10Click);

    SpeedButton11 = NewSpeedButton(this, "SpeedButton11", 321, 152, 32, 15, "0,000");
    SpeedButton11->SetFont(SmallFont());
    SetKey(SpeedButton11, "3 Nachkommastellen (Strg+3)");
    SpeedButton11->OnClick = Bind(this, &TForm1::SpeedButton11Click);

    SpeedButton6 = NewSpeedButton(this, "SpeedButton6", 265, 152, 24, 15, "0,0");
    SpeedButton6->SetFont(SmallFont());
    SetKey(SpeedButton6, "1 Nachkommastelle (Strg+1)");
    SpeedButton6->OnClick = Bind(this, &TForm1::SpeedButton6Click);

    SpeedButton12 = NewSpeedButton(this, "SpeedButton12", 353, 152, 32, 15, "0,0000");
    SpeedButton12->SetFont(SmallFont());
    SetKey(SpeedButton12, "4 Nachkommastellen (Strg+4)");
    SpeedButton12->OnClick = Bind(this, &TForm1::SpeedButton12Click);

    SpeedButton13 = NewSpeedButton(this, "SpeedButton13", 241, 152, 24, 15, "0");
    SpeedButton13->SetFont(SmallFont());
    SetKey(SpeedButton13, "Ohne Nachkommastellen (Strg+0)");
    SpeedButton13->OnClick = Bind(this, &TForm1::SpeedButton13Click);

    SpeedButton14 = NewSpeedButton(this, "SpeedButton14", 448, 160, 20, 20, nullptr);
    SpeedButton14->LoadGlyphFromResourceName("GLOBEGLYPH");
    SpeedButton14->SetNumGlyphs(2);
    SpeedButton14->SetHint("Internet-Seite von Quarnholt Software");
    SpeedButton14->SetShowHint(true);
    SpeedButton14->SetAccessibleName("Internet-Seite von Quarnholt Software");
    // The hint shown stays as it is; a screen reader hears the key with it.
    SpeedButton14->SetShortCut(KeyOfComponent("SpeedButton14"));
    SpeedButton14->SetAccessibleDescription("Internet-Seite von Quarnholt Software (Strg+I)");
    SpeedButton14->OnClick = Bind(this, &TForm1::SpeedButton14Click);

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(240, 168, 72, 13);
    Label1->SetAlignment(TAlignment::taCenter);
    Label1->SetFont(TFont{"MS Sans Serif", -11, clBlue, true, TFontCharset::DEFAULT_CHARSET});
    Label1->SetAutoSize(true);
    Label1->SetCaption(PublisherHostName);
    Label1->SetShortCut(KeyOfComponent("Label1"));
    Label1->SetHint("Internet-Seite von velmora (Strg+L)");
    Label1->OnClick = Bind(this, &TForm1::Label1Click);

    Edit1 = new TEdit(this);
    Edit1->SetName("Edit1");
    Edit1->SetParent(this);
    Edit1->SetFont(Font());
    Edit1->SetBounds(392, 128, 113, 21);
    Edit1->SetTabStop(true);
    Edit1->SetOEMConvert(true);
    Edit1->SetBiDiMode(TBiDiMode::bdRightToLeft);
    Edit1->SetAccessibleName("Eingabe");
    Edit1->SetText("0");  // before the change event is bound: no change at start-up
    Edit1->OnChange = Bind(this, &TForm1::Edit1Change);
    Edit1->OnClick = Bind(this, &TForm1::Edit1Click);
    Edit1->OnKeyPress = [this](TObject* sender, char& key) { Edit1KeyPress(sender, key); };
    Edit1->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) { Edit1KeyDown(sender, key, shift); };

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 129, 233, 56);
    Panel1->SetAlign(TAlign::alLeft);
    Panel1->SetCaption("Panel1");

    ListBox1 = new TListBox(this);
    ListBox1->SetName("ListBox1");
    ListBox1->SetParent(Panel1);
    ListBox1->SetFont(Font());
    ListBox1->SetBounds(1, 1, 231, 54);
    ListBox1->SetAlign(TAlign::alClient);
    ListBox1->SetTabStop(false);
    ListBox1->SetTabWidth(50);
    ListBox1->SetAccessibleName("Rechenstreifen");
    // Each new step of the tape is news to a listening reader, wherever the focus is.
    ListBox1->SetAnnouncesNewLines(true);
    ListBox1->OnDblClick = Bind(this, &TForm1::ListBox1DblClick);
    ListBox1->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) {
        ListBox1KeyDown(sender, key, shift);
    };

    Panel2 = new TPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(this);
    Panel2->SetBounds(0, 0, 507, 129);
    Panel2->SetAlign(TAlign::alTop);
    Panel2->SetCaption("Panel2");

    Digit1 = new TDigit(this);
    Digit1->SetName("Digit1");
    Digit1->SetParent(Panel2);
    Digit1->SetBounds(0, 0, 504, 126);
    Digit1->SetFormatstring("8.2F");
    Digit1->SetDigits(8);
    Digit1->SetDisplayOn(false);
    Digit1->SetInterval(1000);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");

    kopieren1 = new TMenuItem(this);
    kopieren1->SetName("kopieren1");
    kopieren1->SetCaption("&kopieren");
    kopieren1->SetShortCut(KeyOfComponent("kopieren1"));
    kopieren1->OnClick = Bind(this, &TForm1::kopieren1Click);
    PopupMenu1->Add(kopieren1);
    ListBox1->SetPopupMenu(PopupMenu1);
}
