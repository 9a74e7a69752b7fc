// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/desktop_programs.h"

#include <QDesktopServices>

namespace {
constexpr const char* kSchemes[] = {"file", "http", "https"};
}

DesktopPrograms::DesktopPrograms() {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
}

DesktopPrograms::~DesktopPrograms() {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
}

void DesktopPrograms::Open(const QUrl& url) { opened.push_back(url); }
