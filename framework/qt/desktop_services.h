// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the system services on the desktop that the toolkit
// connects to. The framework makes them the ones in use when it starts.

#include "framework/system_services.h"

// Needs the QApplication; the file operations and the clock are those of
// TPlatformServices.
TSystemServices& DesktopServices();
