// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Popup menus and their items.

#include <string>
#include <vector>

#include "framework/base/classes.h"
#include "framework/base/shortcut.h"

struct TPopupMenuImpl;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}
    // "&" marks the access key: "&Datei" shows as Datei with D underlined.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    // The key that chooses the item without opening the menu, shown beside the caption:
    // it works in the control the menu belongs to while that has the focus.
    const TShortCut& ShortCut() const { return shortCut_; }
    void SetShortCut(const TShortCut& shortCut) { shortCut_ = shortCut; }
    TNotifyEvent OnClick;
    void Click();

private:
    std::string caption_;
    TShortCut shortCut_;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    void Add(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index); }
    // Clicks the item whose key this is, if any; whether there was one.
    bool IsShortCut(WORD key, TShiftState shift) const;
    // Opens the menu at a screen position; the chosen item's click runs after it closes.
    // Opened from the keyboard, its first item is active at once.
    void Popup(int x, int y, bool fromKeyboard = false);
    // Whether the menu is on the screen now.
    bool IsOpen() const;
    TPopupMenuImpl* Impl() const { return impl_; }

private:
    std::vector<TMenuItem*> items_;
    TPopupMenuImpl* impl_;
};
