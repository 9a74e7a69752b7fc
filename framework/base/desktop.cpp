// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/base/desktop.h"

#include <cstdio>
#include <type_traits>

namespace {

// Every answer is a failure: kShellNoAssociation is not above 32, and neither clipboard call
// touches the text it is given.
class TNoDesktop final : public TDesktop {
public:
    int OpenWithDesktop(const ShellRequest&) override { return kShellNoAssociation; }
    bool SetClipboardText(const std::string&) override { return false; }
    bool GetClipboardText(std::string&) override { return false; }
    // The owner window is ignored; title and text go to standard error as one line, such as
    // "Error: Disk full".
    void ShowErrorBox(std::uintptr_t, const std::string& title, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
};

}  // namespace

static_assert(!std::is_abstract_v<ScopedDesktop>, "ScopedDesktop does not pass every member of TDesktop on");

TDesktop::~TDesktop() = default;

TDesktop& NoDesktop() {
    // Made on first use and kept for the whole program; the slot below is made with this same
    // object.
    static TNoDesktop none;
    return none;
}

template <>
ServiceSlot<TDesktop>& ServiceSlot<TDesktop>::Instance() {
    static ServiceSlot slot(NoDesktop());
    return slot;
}

TDesktop& Desktop() { return ServiceSlot<TDesktop>::Instance().Current(); }

// Arguments and answers pass through unchanged, the out text of GetClipboardText included.
int ScopedDesktop::OpenWithDesktop(const ShellRequest& request) { return Previous().OpenWithDesktop(request); }
bool ScopedDesktop::SetClipboardText(const std::string& text) { return Previous().SetClipboardText(text); }
bool ScopedDesktop::GetClipboardText(std::string& text) { return Previous().GetClipboardText(text); }
void ScopedDesktop::ShowErrorBox(std::uintptr_t ownerWindow, const std::string& title, const std::string& text) {
    Previous().ShowErrorBox(ownerWindow, title, text);
}
