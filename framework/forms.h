// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application object and the form (a top-level window).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/controls.h"

class Exception;

enum class TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // Border icons as a set of TBorderIcon bits; the ordinary resizable frame.
    void SetBorderIcons(int icons);
    void SetColor(TColor color);

    // Outer position on the screen and the size of the client area.
    void SetPosition(int left, int top);
    void SetClientSize(int width, int height);

    TNotifyEvent OnCreate;

    // Runs the create event; the application calls it once the form is built.
    void AfterConstruction();

    void Show();
    // The native window handle that the shell is given as owner window.
    std::uintptr_t Handle() const;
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

    template <class T>
    void CreateForm(T*& reference) {
        auto* form = new T(this);
        reference = form;
        if (!mainForm_) mainForm_ = form;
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
    std::string title_;
    TForm* mainForm_ = nullptr;
};

extern TApplication* Application;

// What the framework is told of the program before it starts.
struct FrameworkSettings {
    // The application's title, from the start on: the framework names the program by
    // it when it cannot start.
    std::string Title;
    // The language of the toolkit's own texts in the windows (a field's context menu,
    // dialog buttons, the keys beside menu items), as in the toolkit's translation files
    // ("de"), and of the key names the framework tells screen readers (shortcut.h);
    // empty: the toolkit's own texts and English key names.
    std::string Language;
};

// The framework's own start: the toolkit (with the platform and display its options on
// the command line name), the regional settings and the application object. Returns
// false (after saying why) when no display can be reached.
bool InitFramework(int& argc, char** argv, const FrameworkSettings& settings);
void DoneFramework();
