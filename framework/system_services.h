// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the program asks of the system it runs on: the file operations of the tape
// export and the look-ups before them, the time of day, and the desktop (opening a
// document or address, the clipboard, the message box). Everything the framework does
// with the world outside the program goes through the one TSystemServices in use, so
// that a test can replace any part of it, and only that part.
//
// The file operations return -1 or false on failure with errno set by the failing call.

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

#include "runtime/time_text.h"

struct stat;
class TForm;

// What is handed to the desktop to open a document or address.
struct ShellRequest {
    std::uintptr_t OwnerWindow = 0;
    std::string Verb, File, Parameters, Directory;
    int ShowCommand = 0;
};

// The interface: every member is abstract, so that each implementation, and above all
// ScopedSystemServices, which passes each call on, has to say what it does with a member
// added here; one that does not cannot be compiled.
class TSystemServices {
public:
    virtual ~TSystemServices();

    // --- Files --------------------------------------------------------------------
    // A new file without a name in directory `dir`, open for writing, with the usual
    // permissions of a new file; it vanishes unless Link gives it a name.
    virtual int CreateUnnamed(const std::string& dir) = 0;
    // A new file of that name, created exclusively, open for writing (where the file
    // system cannot hold unnamed files).
    virtual int CreateNamed(const std::string& path) = 0;
    // Opens an existing file for writing and truncates it.
    virtual int OpenInPlace(const std::string& path) = 0;
    // Writes all `size` bytes or returns false.
    virtual bool WriteAll(int fd, const char* data, std::size_t size) = 0;
    // Gives the new file the permission bits of `old` (never set-id or sticky bits) and
    // its group; false when the group cannot be kept.
    virtual bool AdoptPermissions(int fd, const struct stat& old) = 0;
    virtual bool Sync(int fd) = 0;
    virtual bool Close(int fd) = 0;
    // Gives the unnamed file `fd` the name `path`, which must not exist yet.
    virtual bool Link(int fd, const std::string& path) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual void Remove(const std::string& path) = 0;
    // Makes the names given in directory `dir` last across a crash (best effort).
    virtual void SyncDirectory(const std::string& dir) = 0;

    // --- Looking at files ------------------------------------------------------------
    // What `path` names, following symbolic links (Stat) or not (Lstat).
    virtual bool Stat(const std::string& path, struct stat& st) = 0;
    virtual bool Lstat(const std::string& path, struct stat& st) = 0;
    // The target of the symbolic link `path`.
    virtual bool ReadLink(const std::string& path, std::string& target) = 0;
    // Whether the program, as the user it runs as, may use `path` in the ways `mode`
    // asks (W_OK, X_OK, ... of <unistd.h>).
    virtual bool MayAccess(const std::string& path, int mode) = 0;
    // The user the program runs as.
    virtual uid_t EffectiveUser() = 0;

    // --- The clock ----------------------------------------------------------------
    virtual TimeOfDay TimeOfDayNow() = 0;

    // --- The desktop --------------------------------------------------------------
    // These need the desktop the framework connects to when it starts; before that
    // (and in a program without one) nothing can be opened, the clipboard cannot be
    // opened and a message goes to the standard error stream.
    //
    // Returns a value above 32 when the desktop took the request (see ShellExecuteA).
    virtual int OpenWithDesktop(const ShellRequest& request) = 0;
    // Replaces whatever the clipboard holds, in any format, by this text; false when
    // the clipboard cannot be opened.
    virtual bool SetClipboardText(const std::string& text) = 0;
    virtual bool GetClipboardText(std::string& text) = 0;
    // An error message box: the text under the title, an error icon and OK, over the
    // owner form (none: over no window); returns once the user has closed it.
    virtual void ShowErrorBox(TForm* owner, const std::string& title, const std::string& text) = 0;
};

// What this machine does on its own: the real file system, the clock, and no desktop
// (nothing opens, no clipboard, messages on the standard error stream). The desktop's
// services build on these.
class TPlatformServices : public TSystemServices {
public:
    int CreateUnnamed(const std::string& dir) override;
    int CreateNamed(const std::string& path) override;
    int OpenInPlace(const std::string& path) override;
    bool WriteAll(int fd, const char* data, std::size_t size) override;
    bool AdoptPermissions(int fd, const struct stat& old) override;
    bool Sync(int fd) override;
    bool Close(int fd) override;
    bool Link(int fd, const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;
    void SyncDirectory(const std::string& dir) override;
    bool Stat(const std::string& path, struct stat& st) override;
    bool Lstat(const std::string& path, struct stat& st) override;
    bool ReadLink(const std::string& path, std::string& target) override;
    bool MayAccess(const std::string& path, int mode) override;
    uid_t EffectiveUser() override;
    TimeOfDay TimeOfDayNow() override;
    int OpenWithDesktop(const ShellRequest& request) override;
    bool SetClipboardText(const std::string& text) override;
    bool GetClipboardText(std::string& text) override;
    void ShowErrorBox(TForm* owner, const std::string& title, const std::string& text) override;
};

// The services in use.
TSystemServices& SystemServices();

// Makes `services` the ones in use and returns the ones in use until now. The framework
// installs the desktop's when it starts; tests use ScopedSystemServices.
TSystemServices& UseSystemServices(TSystemServices& services);

// A replacement of the services for as long as it lives: on construction it becomes the
// services in use; every member not overridden passes the call on to the services that
// were in use before, so a replacement changes only what it overrides. Replacements end
// in the reverse order of their start.
class ScopedSystemServices : public TSystemServices {
public:
    ScopedSystemServices();
    ~ScopedSystemServices() override;
    ScopedSystemServices(const ScopedSystemServices&) = delete;
    ScopedSystemServices& operator=(const ScopedSystemServices&) = delete;

    // Ends the replacement before the object's end (once; the destructor then does
    // nothing more).
    void Restore();

    int CreateUnnamed(const std::string& dir) override;
    int CreateNamed(const std::string& path) override;
    int OpenInPlace(const std::string& path) override;
    bool WriteAll(int fd, const char* data, std::size_t size) override;
    bool AdoptPermissions(int fd, const struct stat& old) override;
    bool Sync(int fd) override;
    bool Close(int fd) override;
    bool Link(int fd, const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;
    void SyncDirectory(const std::string& dir) override;
    bool Stat(const std::string& path, struct stat& st) override;
    bool Lstat(const std::string& path, struct stat& st) override;
    bool ReadLink(const std::string& path, std::string& target) override;
    bool MayAccess(const std::string& path, int mode) override;
    uid_t EffectiveUser() override;
    TimeOfDay TimeOfDayNow() override;
    int OpenWithDesktop(const ShellRequest& request) override;
    bool SetClipboardText(const std::string& text) override;
    bool GetClipboardText(std::string& text) override;
    void ShowErrorBox(TForm* owner, const std::string& title, const std::string& text) override;

protected:
    // The services in use before this replacement.
    TSystemServices& Previous() const { return *previous_; }

private:
    TSystemServices* previous_;
    bool active_ = true;
};
