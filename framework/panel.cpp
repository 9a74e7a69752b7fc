// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/panel.h"

#include <QFrame>

#include "framework/qt/accessibility/control_accessibles.h"
#include "framework/qt/widget_handle.h"

namespace {

// The panel's widget; to a screen reader a panel (not a frame, nor a filler).
class PanelWidget : public QFrame, public ReaderPanel {};

}  // namespace

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner, std::make_unique<TControlImpl>(new PanelWidget)) {
    InstallControlAccessibles();
    auto* frame = static_cast<QFrame*>(NativeWidget(this));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    frame->setAutoFillBackground(true);
    alignInset_ = 1;
}
