// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/widget_handle.h"

TControlImpl::~TControlImpl() {
    if (widget) delete widget.data();
}

QWidget* NativeWidget(const TControl* control) {
    return control && control->Impl() ? control->Impl()->widget.data() : nullptr;
}
