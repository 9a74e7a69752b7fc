// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: a control's colour as Qt paints it, the system colours
// taken from the application's palette.

#include <QColor>

#include "framework/controls.h"

QColor ToQColor(TColor color);
