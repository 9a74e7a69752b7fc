// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: a control's font as Qt draws it.

#include <QFont>
#include <QString>

#include <string>

#include "framework/controls.h"

QFont ToQFont(const TFont& font);
// The face the font database gives for a family name: the name itself when the system
// has it, else the first of its substitutes that it has and draws Latin text in (as Qt
// would pick), else the name.
QString FaceOf(const std::string& family);
