// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The file system for tests that need it to fail: the real one (whatever services were in
// use before), except for the operations a test makes fail, with a count of what it was
// asked and a hook that sees each step of a save as it happens. Plain C++, so that the
// Qt-free tests and the window tests use the same one.

#include <cstddef>
#include <functional>
#include <string>

#include "framework/base/file_system.h"

// The points of a save the hook is told of.
enum class FileStep {
    Created,   // a new file (unnamed or named) has just been created
    Writing,   // a write is about to start; `writes` counts it already
    Linking,   // the finished unnamed file is about to get its name
    Linked,    // it has just got it
    Renaming,  // a finished file is about to take the place of the old one
    Renamed,   // it has just taken it
};

class FaultyFileSystem : public ScopedFileSystem {
public:
    // An errno value makes the operation fail with it; 0 passes the call on.
    int createUnnamedError = 0;  // EOPNOTSUPP: a file system without unnamed files
    int createNamedError = 0;
    int linkError = 0;  // EEXIST: someone else took the name meanwhile
    int syncError = 0;
    int closeError = 0;  // the file is closed all the same, as close(2) does
    int renameError = 0;
    // The write with this number fails (1: the first); 0: none.
    int failingWrite = 0;
    // Every write fails, as on a full disk.
    bool everyWriteFails = false;

    // What was asked of it.
    int unnamedCreated = 0;
    int namedCreated = 0;
    int writes = 0;
    int links = 0;
    int renames = 0;

    std::function<void(FileStep step)> onStep;

    int CreateUnnamed(const std::string& dir) override;
    int CreateNamed(const std::string& path) override;
    bool WriteAll(int fd, const char* data, std::size_t size) override;
    bool Sync(int fd) override;
    bool Close(int fd) override;
    bool Link(int fd, const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;

private:
    // A file created (or not: fd < 0), told to the hook.
    int Created(int fd);
    void Step(FileStep step) {
        if (onStep) onStep(step);
    }
};
