// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The framework's own start and end.

#include <string>

#include "framework/base/toolkit_options.h"

// What the framework is told of the program before it starts.
struct FrameworkSettings {
    // The application's title, from the start on: the framework names the program by
    // it when it cannot start.
    std::string Title;
    // The language of the toolkit's own texts in the windows (a field's context menu,
    // dialog buttons, the keys beside menu items), as in the toolkit's translation files
    // ("de"), and of the key names the framework tells screen readers (base/shortcut.h);
    // empty: the toolkit's own texts and English key names.
    std::string Language;
    // The words the framework writes to the terminal when no window can open, in that
    // language.
    NoDesktopTexts NoDesktop;
};

// The framework's own start: the toolkit (with the platform and display its options on
// the command line name), the regional settings and the application object. Returns
// false (after saying why) when no display can be reached.
bool InitFramework(int& argc, char** argv, const FrameworkSettings& settings);
void DoneFramework();
