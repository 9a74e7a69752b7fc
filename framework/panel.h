// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A panel: a container with a raised bevel of one pixel. Its caption is covered by its
// children and never drawn.

#include <string>

#include "framework/controls.h"

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }

private:
    std::string caption_;
};
