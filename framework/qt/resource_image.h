// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's embedded pictures as images: for bitmaps and for the window icon.

#include <QImage>

// The picture of a numbered or a named resource; EResNotFound when there is none, and
// "Ungültiges Bildformat" when its bytes are no picture.
QImage ResourceImage(int id);
QImage ResourceImage(const char* name);
