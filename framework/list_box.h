#pragma once
// A list of text lines with one selectable line, a vertical scroll bar and TAB stops.

#include "framework/controls.h"
#include "framework/strings.h"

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

    // Opened by a right click, at the pointer; the selection stays as it is. With the
    // focus in the list, the menu key and Shift+F10 open it at the selected line.
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }
    TPopupMenu* PopupMenu() const { return popupMenu_; }

    TNotifyEvent OnDblClick;

private:
    friend class ListWidget;
    void DblClick();
    // Tell a listening screen reader of new lines, a cleared list, a new selection.
    void AnnounceRows(int oldCount, int count);
    void AnnounceSelection(int oldIndex, int index);
    TStrings items_;
    int itemIndex_ = -1;
    int tabWidth_ = 0;
    TPopupMenu* popupMenu_ = nullptr;
};
