// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/file_system_doubles.h"

#include <cerrno>

namespace {

// Sets errno and reports the failure, as the system call would.
bool Failed(int error) {
    errno = error;
    return false;
}

int FailedToOpen(int error) {
    errno = error;
    return -1;
}

}  // namespace

int FaultyFileSystem::Created(int fd) {
    if (fd >= 0) Step(FileStep::Created);
    return fd;
}

int FaultyFileSystem::CreateUnnamed(const std::string& dir) {
    ++unnamedCreated;
    if (createUnnamedError != 0) return FailedToOpen(createUnnamedError);
    return Created(ScopedFileSystem::CreateUnnamed(dir));
}

int FaultyFileSystem::CreateNamed(const std::string& path) {
    ++namedCreated;
    if (createNamedError != 0) return FailedToOpen(createNamedError);
    return Created(ScopedFileSystem::CreateNamed(path));
}

bool FaultyFileSystem::WriteAll(int fd, const char* data, std::size_t size) {
    ++writes;
    Step(FileStep::Writing);
    if (everyWriteFails || writes == failingWrite) return Failed(ENOSPC);
    return ScopedFileSystem::WriteAll(fd, data, size);
}

bool FaultyFileSystem::Sync(int fd) {
    if (syncError != 0) return Failed(syncError);
    return ScopedFileSystem::Sync(fd);
}

bool FaultyFileSystem::Close(int fd) {
    const bool closed = ScopedFileSystem::Close(fd);
    if (closeError != 0) return Failed(closeError);
    return closed;
}

bool FaultyFileSystem::Link(int fd, const std::string& path) {
    ++links;
    Step(FileStep::Linking);
    if (linkError != 0) return Failed(linkError);
    const bool linked = ScopedFileSystem::Link(fd, path);
    Step(FileStep::Linked);
    return linked;
}

bool FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
    ++renames;
    Step(FileStep::Renaming);
    if (renameError != 0) return Failed(renameError);
    const bool renamed = ScopedFileSystem::Rename(from, to);
    Step(FileStep::Renamed);
    return renamed;
}
