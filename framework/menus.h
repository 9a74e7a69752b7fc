// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Popup menus and their items.

#include <string>
#include <vector>

#include "framework/classes.h"

struct TPopupMenuImpl;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}
    // "&" marks the access key: "&Datei" shows as Datei with D underlined.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    TNotifyEvent OnClick;
    void Click();

private:
    std::string caption_;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    void Add(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index); }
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
