// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The real file operations of the platform services.

#include "framework/system_services.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int TPlatformServices::CreateUnnamed(const std::string& dir) {
    // The umask applies as for any new file.
    return ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

int TPlatformServices::CreateNamed(const std::string& path) {
    return ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0666);
}

int TPlatformServices::OpenInPlace(const std::string& path) {
    // Without blocking, so that a pipe of that name with nobody reading it is an error
    // rather than a hang; the writes themselves block as usual.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

bool TPlatformServices::WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool TPlatformServices::AdoptPermissions(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    // The group first: changing it may clear permission bits, setting them does not.
    if (now.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) return false;
    return ::fchmod(fd, old.st_mode & 0777) == 0;
}

bool TPlatformServices::Sync(int fd) {
    // EINVAL: a device or pipe written in place, which has nothing to sync.
    return ::fsync(fd) == 0 || errno == EINVAL;
}

bool TPlatformServices::Close(int fd) { return ::close(fd) == 0; }

bool TPlatformServices::Link(int fd, const std::string& path) {
    // Through /proc any user may name a file of their own; AT_EMPTY_PATH needs a
    // privilege, so it is only the second choice.
    char proc[40];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, proc, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) return false;
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

bool TPlatformServices::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void TPlatformServices::Remove(const std::string& path) { ::unlink(path.c_str()); }
