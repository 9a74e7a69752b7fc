// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Shared by the widget tests: what the framework would have shown in message boxes,
// what it would have asked the desktop to open, and a few helpers to drive the real
// widgets.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/clock.h"
#include "framework/base/desktop.h"

class QLineEdit;
class QPoint;

// Drags the text over the field and drops it at `at`, as from another program.
void Drop(QLineEdit* field, const QString& text, QPoint at);

// The application's title while the widget tests run, until a test opens a program's
// window, which brings the program's own.
inline constexpr char kTestProgramTitle[] = "Rahmenprobe";

struct ReportedMessage {
    std::string Title;
    std::string Text;
    // The native handle of the window the box was shown over, 0 for none.
    std::uintptr_t OwnerWindow = 0;
};

// Every message box the framework was asked to show, oldest first.
extern std::vector<ReportedMessage> ReportedMessages;

// While it lives, documents and addresses are recorded instead of opened, and each
// request is answered with `result` (above 32: the desktop took it).
class RecordedShell : public ScopedDesktop {
public:
    int OpenWithDesktop(const ShellRequest& request) override {
        requests.push_back(request);
        return result;
    }
    std::vector<ShellRequest> requests;
    int result = 42;
};

// While it lives, the clock stands at `time` (which a test may move on).
class StoppedClock : public ScopedClock {
public:
    explicit StoppedClock(const TimeOfDay& at) : time(at) {}
    TimeOfDay TimeOfDayNow() override { return time; }
    TimeOfDay time;
};

// While it lives, the clipboard cannot be opened, as when another program holds it.
class RefusedClipboard : public ScopedDesktop {
public:
    bool SetClipboardText(const std::string&) override { return false; }
    bool GetClipboardText(std::string&) override { return false; }
};
