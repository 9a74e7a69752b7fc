// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/list_box.h"

#include <QScrollBar>

#include <algorithm>

#include "framework/application.h"
#include "framework/menus.h"
#include "framework/qt/list_widget.h"

// SetTabStop reaches the widget through ListOf, so it can run only once the widget has been made
// on the line before.
TListBox::TListBox(TComponent* AOwner) : TControl(AOwner, std::make_unique<TControlImpl>(nullptr)) {
    InstallListAccessibility();
    Impl()->widget = new ListWidget(this);
    SetTabStop(true);
}

TListBox::~TListBox() = default;

// shownCount_ keeps the count the widget last showed, so RowsChanged and AnnounceRows get both the
// old and the new count. For example, clearing 5 lines passes (5, 0), and a selection at 4 in a
// list cut to 3 lines becomes -1.
void TListBox::LinesChanged() {
    const int old = shownCount_;
    shownCount_ = items_.Count();
    // The selection goes with the lines it pointed to.
    if (itemIndex_ >= shownCount_) itemIndex_ = -1;
    ListOf(this)->RowsChanged(old);
    AnnounceRows(old, shownCount_);
}

void TListBox::SetItemIndex(int index) {
    // An index out of range means no selection, whether it is 7 in a list of 5 or -3. An unchanged
    // index neither repaints nor announces.
    if (index < -1 || index >= items_.Count()) index = -1;
    if (index == itemIndex_) return;
    const int old = itemIndex_;
    itemIndex_ = index;
    ListOf(this)->viewport()->update();
    AnnounceSelection(old, index);
}

int TListBox::TopIndex() const { return ListOf(this)->verticalScrollBar()->value(); }

// A negative index becomes 0. The scroll bar itself holds a value beyond its maximum to the
// maximum.
void TListBox::SetTopIndex(int index) {
    // The scroll range is kept up to date by every change of the lines and of the size.
    ListOf(this)->verticalScrollBar()->setValue(std::max(0, index));
}

// Only the stored width changes here. The repaint then draws the lines with the new stops.
void TListBox::SetTabWidth(int dialogUnits) {
    tabWidth_ = dialogUnits;
    ListOf(this)->viewport()->update();
}

// Without the tab stop, the list can still take the focus from a click.
void TListBox::SetTabStop(bool on) { ListOf(this)->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

void TListBox::SetFocus() { ListOf(this)->setFocus(Qt::OtherFocusReason); }
bool TListBox::Focused() const { return ListOf(this)->hasFocus(); }

// Returns false when Dispatch reports false. Otherwise it returns whether the handler left the key
// for the list to handle.
bool TListBox::KeyDown(WORD& key, TShiftState shift) {
    if (!Application->Dispatch([&] { OnKeyDown(this, key, shift); })) return false;
    return key != 0;
}

// Only an item's key of the list's own popup menu counts, and IsShortCut clicks that item itself.
bool TListBox::MenuShortCut(WORD key, TShiftState shift) { return popupMenu_ && popupMenu_->IsShortCut(key, shift); }

void TListBox::DblClick() {
    if (OnDblClick) Application->Dispatch([this] { OnDblClick(this); });
}
