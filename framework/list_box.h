// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A list of text lines with one selectable line, a vertical scroll bar and TAB stops.

#include "framework/base/strings.h"
#include "framework/controls.h"

class TPopupMenu;

class TListBox : public TControl {
public:
    explicit TListBox(TComponent* AOwner);
    ~TListBox() override;

    TStrings* Items() { return &items_; }
    const TStrings* Items() const { return &items_; }

    // The selected line, -1 when none.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);

    // The first visible line; setting it scrolls as far towards it as the list can.
    int TopIndex() const;
    void SetTopIndex(int index);

    // Distance of the TAB stops in dialog units (a quarter of the font's average
    // character width).
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int dialogUnits);
    void SetTabStop(bool on);
    void SetFocus();
    bool Focused() const;

    // Opened by a right click, at the pointer; the selection stays as it is. With the
    // focus in the list, the menu key and Shift+F10 open it at the selected line, and an
    // item's key chooses that item at once, before OnKeyDown sees the key.
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }
    TPopupMenu* PopupMenu() const { return popupMenu_; }

    // Whether a listening screen reader is also told of each new line while the focus
    // is elsewhere (through the focused entry field): for a list whose new lines are
    // news, such as a log of steps. Off unless set.
    bool AnnouncesNewLines() const { return announcesNewLines_; }
    void SetAnnouncesNewLines(bool on) { announcesNewLines_ = on; }

    // Also run by Enter and by a reader's default action on a line.
    TNotifyEvent OnDblClick;
    // Sees each key as pressed in the list before the list moves or opens anything; a
    // key it sets to 0 goes no further.
    TKeyEvent OnKeyDown;

private:
    friend class ListWidget;
    void DblClick();
    bool KeyDown(WORD& key, TShiftState shift);
    bool MenuShortCut(WORD key, TShiftState shift);
    // Tell a listening screen reader of new lines, a cleared list, a new selection;
    // defined in qt/accessibility/list_accessible.cpp, with the interfaces of the lines.
    void AnnounceRows(int oldCount, int count);
    void AnnounceSelection(int oldIndex, int index);
    // The lines, which tell the list box of every change: it repaints and announces.
    class Lines final : public TStrings {
    public:
        explicit Lines(TListBox& box) : box_(box) {}

    private:
        void Changed() override { box_.LinesChanged(); }
        TListBox& box_;
    };
    void LinesChanged();
    Lines items_{*this};
    int shownCount_ = 0;
    int itemIndex_ = -1;
    int tabWidth_ = 0;
    TPopupMenu* popupMenu_ = nullptr;
    bool announcesNewLines_ = false;
};
