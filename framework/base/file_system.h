// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The file operations of a careful save and the look-ups before them: the real file
// system, unless a test has put one in its place that fails where it wants it to.
//
// The operations return -1 or false on failure with errno set by the failing call.

#include <cstddef>
#include <string>
#include <sys/types.h>

#include "framework/base/service_slot.h"

struct stat;

// Every member is abstract, so that each implementation, and above all
// ScopedFileSystem, which passes each call on, has to say what it does with a member
// added here; one that does not cannot be compiled.
class TFileSystem {
public:
    virtual ~TFileSystem();

    // --- Writing ------------------------------------------------------------------
    // A new file without a name in directory `dir`, open for writing, with the usual
    // permissions of a new file; it vanishes unless Link gives it a name.
    virtual int CreateUnnamed(const std::string& dir) = 0;
    // A new file of that name, created exclusively, open for writing (where the file
    // system cannot hold unnamed files).
    virtual int CreateNamed(const std::string& path) = 0;
    // Opens an existing file for writing and truncates it, without waiting for a pipe
    // to have a reader or a device to be ready; a symbolic link there is not followed.
    virtual int OpenInPlace(const std::string& path) = 0;
    // Writes all `size` bytes or returns false. A pipe or device opened in place never
    // holds the caller for long: once it has taken nothing for a moment the write fails
    // (ETIMEDOUT), and a reader that has gone is EPIPE, never a signal.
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

    // --- Looking ------------------------------------------------------------------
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
};

// The file system in use.
TFileSystem& FileSystem();
template <>
ServiceSlot<TFileSystem>& ServiceSlot<TFileSystem>::Instance();

// A replacement of the file system for as long as it lives; every member it does not
// override passes the call on to the file system it replaced.
class ScopedFileSystem : public ScopedService<TFileSystem> {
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
};
