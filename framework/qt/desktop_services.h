// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the desktop that the toolkit connects to. The framework
// makes it the one in use when it starts.

#include "framework/base/desktop.h"

// Needs the QApplication.
TDesktop& ToolkitDesktop();
