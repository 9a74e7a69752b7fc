// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application object: the program's title and main form, and the one place through
// which every event handler is called and an error that leaves one is reported. The
// controls call it; it knows none of them.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/base/classes.h"

class Exception;
class TForm;

// What the application asks of its main form: to be shown when the program runs, and
// the native handle that owns the error boxes.
class TMainWindow {
public:
    virtual void Show() = 0;
    virtual std::uintptr_t Handle() const = 0;

protected:
    ~TMainWindow() = default;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    // The desktop entry the windows belong to, and the program icon every window shows.
    void SetDesktopIdentity(const std::string& desktopFileName, const char* iconResource);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // Makes a form owned by the application; the first one made is the main form.
    template <class T>
    void CreateForm(T*& reference) {
        auto* form = new T(this);
        reference = form;
        if (!mainForm_) {
            mainForm_ = form;
            mainWindow_ = form;
        }
        form->AfterConstruction();
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and dispatches events until it is closed.
    int Run();

    // Every event that reaches program code goes through here: an exception that leaves
    // the handler ends it and is reported; the program goes on. Returns false when the
    // handler ended with an error.
    bool Dispatch(const std::function<void()>& handler);

    // The report: the text with a full stop when its last character's code is above
    // that of "." (46), under the application title, with an error icon and OK, in the
    // desktop's message box over the main form.
    void ShowException(const Exception& error);
    static std::string MessageWithFullStop(const std::string& text);

private:
    friend class TForm;  // a main form that ends is no longer the main form
    void Forget(const TMainWindow* window);

    std::string title_;
    TForm* mainForm_ = nullptr;
    TMainWindow* mainWindow_ = nullptr;
};

extern TApplication* Application;
