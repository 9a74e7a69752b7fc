// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The form: a top-level window.

#include <cstdint>
#include <string>

#include "framework/application.h"
#include "framework/controls.h"

enum class TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

class TForm : public TWinControl, public TMainWindow {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // Border icons as a set of TBorderIcon bits; the ordinary resizable frame.
    void SetBorderIcons(int icons);
    void SetColor(TColor color);

    // Outer position on the screen and the size of the client area.
    void SetPosition(int left, int top);
    void SetClientSize(int width, int height);

    TNotifyEvent OnCreate;

    // Runs the create event; the application calls it once the form is built.
    void AfterConstruction();

    void Show() override;
    // The native window handle that the shell is given as owner window.
    std::uintptr_t Handle() const override;
};
