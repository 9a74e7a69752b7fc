// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/panel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>

#include "framework/qt/accessibility/readers.h"
#include "framework/qt/impl.h"

namespace {

// The panel's widget; to a screen reader a panel (not a frame, nor a filler).
class PanelWidget : public QFrame {};

QAccessibleInterface* PanelAccessibleFactory(const QString&, QObject* object) {
    if (auto* w = dynamic_cast<PanelWidget*>(object)) return new QAccessibleWidget(w, QAccessible::Pane);
    return nullptr;
}

}  // namespace

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner, std::make_unique<TControlImpl>(new PanelWidget)) {
    InstallAccessibleFactory(&PanelAccessibleFactory);
    auto* frame = static_cast<QFrame*>(NativeWidget(this));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    frame->setAutoFillBackground(true);
    alignInset_ = 1;
}
