// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the program asks of the desktop: opening a document or address, the clipboard
// and the message box. The framework puts the desktop it connects to in place when it
// starts; before that (and in a program without one) nothing can be opened, the
// clipboard cannot be opened and a message goes to the standard error stream.

#include <cstdint>
#include <string>

#include "framework/base/service_slot.h"

// What is handed to the desktop to open a document or address.
struct ShellRequest {
    std::uintptr_t OwnerWindow = 0;
    std::string Verb, File, Parameters, Directory;
    int ShowCommand = 0;
};

// The answers to a request, as ShellExecuteA gives them. The values up to 32 are the
// shell's error numbers and anything above 32 means the desktop took the request;
// callers only ever compare with 32 (the program does not look at the answer at all).
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellNoAssociation = 31;
// There is no one number for success, only the range above 32: this is one value in
// it, far enough from the boundary that a comparison written the wrong way round
// (>= 32, > 31) still tells it from the error numbers.
inline constexpr int kShellSucceeded = 42;

// Every member is abstract, so that each implementation, and above all ScopedDesktop,
// which passes each call on, has to say what it does with a member added here; one
// that does not cannot be compiled.
class TDesktop {
public:
    virtual ~TDesktop();

    // Returns a value above 32 when the desktop took the request (see ShellExecuteA).
    virtual int OpenWithDesktop(const ShellRequest& request) = 0;
    // Replaces whatever the clipboard holds, in any format, by this text; false when
    // the clipboard cannot be opened.
    virtual bool SetClipboardText(const std::string& text) = 0;
    virtual bool GetClipboardText(std::string& text) = 0;
    // An error message box: the text under the title, an error icon and OK, over the
    // window with that native handle (0: over no window); returns once the user has
    // closed it.
    virtual void ShowErrorBox(std::uintptr_t ownerWindow, const std::string& title, const std::string& text) = 0;
};

// The desktop in use.
TDesktop& Desktop();
template <>
ServiceSlot<TDesktop>& ServiceSlot<TDesktop>::Instance();

// No desktop at all: what is in use until the framework starts.
TDesktop& NoDesktop();

// A replacement of the desktop for as long as it lives; every member it does not
// override passes the call on to the desktop it replaced.
class ScopedDesktop : public ScopedService<TDesktop> {
public:
    int OpenWithDesktop(const ShellRequest& request) override;
    bool SetClipboardText(const std::string& text) override;
    bool GetClipboardText(std::string& text) override;
    void ShowErrorBox(std::uintptr_t ownerWindow, const std::string& title, const std::string& text) override;
};
