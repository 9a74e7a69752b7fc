// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Who the program is to the desktop: the title of its window and message boxes, its
// language, the id of its desktop entry and icon, and the resource its window icon is
// drawn from.

inline constexpr char kProgramTitle[] = "Quarnholts Pultino";
// The language of the window, of the toolkit's texts in it and of the key names.
inline constexpr char kProgramLanguage[] = "de";
#ifndef PULTINO_DESKTOP_ID
#error "PULTINO_DESKTOP_ID comes from the project's desktop id in CMake"
#endif
inline constexpr char kDesktopId[] = PULTINO_DESKTOP_ID;
inline constexpr char kProgramIconResource[] = "MAINICON";
