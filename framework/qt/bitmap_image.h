// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the image behind a TBitmap, for the controls that draw it.

#include <QImage>

struct TBitmapImpl {
    QImage image;
};
