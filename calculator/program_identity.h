// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Who the program is to the desktop: the title of its window and message boxes, the
// id of its desktop entry and icon, and the resource its window icon is drawn from.

inline constexpr char kProgramTitle[] = "Quarnholts Pultino";
inline constexpr char kDesktopId[] = "example.quarnholt.Pultino";
inline constexpr char kProgramIconResource[] = "MAINICON";
