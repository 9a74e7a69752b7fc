// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the program's texts at the Qt boundary. Program texts are
// Windows-1252; Qt speaks Unicode. A character Windows-1252 lacks becomes '?'.

#include <QString>

#include <string>

QString ToQt(const std::string& cp1252);
std::string FromQt(const QString& text);
