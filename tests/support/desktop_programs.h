// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Stands in for the desktop's programs while it lives: the toolkit hands every address
// of the schemes "file", "http" and "https" to it instead of a browser or an editor, so
// a test sees the address as the desktop would. Nothing is opened.

#include <QObject>
#include <QUrl>

#include <vector>

class DesktopPrograms : public QObject {
    Q_OBJECT

public:
    DesktopPrograms();
    ~DesktopPrograms() override;
    DesktopPrograms(const DesktopPrograms&) = delete;
    DesktopPrograms& operator=(const DesktopPrograms&) = delete;

    // Every address handed over, oldest first.
    std::vector<QUrl> opened;

public slots:
    void Open(const QUrl& url);
};
