// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Pixel pictures as icons that stay pixel pictures at every scale.

#include <QIcon>
#include <QImage>

// An icon of `image` that is drawn at any size, and at any device pixel ratio, by
// repeating its pixels (each device pixel takes the colour of the picture's pixel under
// it), never by blending them: a picture drawn pixel by pixel looks as sharp at
// twice the size as at its own, and has no colours it did not have. At its own size
// and a ratio of 1 it is the image as it is.
QIcon CrispIcon(const QImage& image);
