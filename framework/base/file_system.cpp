// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/base/file_system.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

// A pipe or device written in place must not hold the program: once it has taken
// nothing for this long, the write has failed. A reader that keeps reading gets it all.
constexpr std::chrono::milliseconds kNonFileWriteLimit{1000};

// One write(2) with SIGPIPE held back for this thread: a reader that has gone away is
// EPIPE, a failed write, and never the end of the program. A SIGPIPE that this write
// raised is taken off again; one that was already waiting stays.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t size) {
    sigset_t pipeOnly, before, pending;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    if (pthread_sigmask(SIG_BLOCK, &pipeOnly, &before) != 0) return ::write(fd, data, size);
    sigpending(&pending);
    const bool waitingBefore = sigismember(&pending, SIGPIPE) == 1;
    const ssize_t n = ::write(fd, data, size);
    const int error = errno;
    if (n < 0 && error == EPIPE && !waitingBefore) {
        const struct timespec none {};
        while (sigtimedwait(&pipeOnly, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return n;
}

// The real file operations.
class TRealFileSystem final : public TFileSystem {
public:
    int CreateUnnamed(const std::string& dir) override {
        // The umask applies as for any new file.
        return ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    }

    int CreateNamed(const std::string& path) override {
        return ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0666);
    }

    int OpenInPlace(const std::string& path) override {
        // Without blocking, so that a pipe of that name with nobody reading it is an error
        // rather than a hang. A regular file is then written as usual; anything else (a
        // pipe, a device) stays without blocking, and its writes wait for room only until
        // it has taken nothing for the limit. The save has followed every link already:
        // a link here now was put in its way meanwhile and is not followed.
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0) return fd;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
            nonFile_ = fd;
        } else {
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        }
        return fd;
    }

    bool WriteAll(int fd, const char* data, std::size_t size) override {
        if (fd == nonFile_) return WriteAllToNonFile(fd, data, size);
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

    bool AdoptPermissions(int fd, const struct stat& old) override {
        struct stat now {};
        if (::fstat(fd, &now) != 0) return false;
        // The group first: changing it may clear permission bits, setting them does not.
        if (now.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) return false;
        return ::fchmod(fd, old.st_mode & 0777) == 0;
    }

    bool Sync(int fd) override {
        // EINVAL: a device or pipe written in place, which has nothing to sync.
        return ::fsync(fd) == 0 || errno == EINVAL;
    }

    bool Close(int fd) override {
        if (fd == nonFile_) nonFile_ = -1;
        return ::close(fd) == 0;
    }

    bool Link(int fd, const std::string& path) override {
        // Through /proc any user may name a file of their own; AT_EMPTY_PATH needs a
        // privilege, so it is only the second choice.
        char proc[40];
        std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
        if (::linkat(AT_FDCWD, proc, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno == EEXIST) return false;
        return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
    }

    bool Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }

    void Remove(const std::string& path) override { ::unlink(path.c_str()); }

    void SyncDirectory(const std::string& dir) override {
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        ::fsync(fd);
        ::close(fd);
    }

    bool Stat(const std::string& path, struct stat& st) override { return ::stat(path.c_str(), &st) == 0; }

    bool Lstat(const std::string& path, struct stat& st) override { return ::lstat(path.c_str(), &st) == 0; }

    bool ReadLink(const std::string& path, std::string& target) override {
        std::vector<char> buf(PATH_MAX + 1);
        const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0) return false;
        if (n == 0 || static_cast<std::size_t>(n) >= buf.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        target.assign(buf.data(), static_cast<std::size_t>(n));
        return true;
    }

    bool MayAccess(const std::string& path, int mode) override {
        // As the effective user, as the open that follows will be.
        return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
    }

    uid_t EffectiveUser() override { return ::geteuid(); }

private:
    // Writes to the pipe or device `fd` (non-blocking) for as long as it goes on
    // taking bytes; ETIMEDOUT once it has taken none for the limit.
    bool WriteAllToNonFile(int fd, const char* data, std::size_t size) {
        Steady::time_point deadline = Steady::now() + kNonFileWriteLimit;
        while (size > 0) {
            const ssize_t n = WriteWithoutSigpipe(fd, data, size);
            if (n > 0) {
                data += n;
                size -= static_cast<std::size_t>(n);
                deadline = Steady::now() + kNonFileWriteLimit;
                continue;
            }
            if (n == 0) errno = EAGAIN;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
            if (left <= 0) {
                errno = ETIMEDOUT;
                return false;
            }
            struct pollfd room {
                fd, POLLOUT, 0
            };
            if (::poll(&room, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
        }
        return true;
    }

    // The pipe or device open in place, if any.
    int nonFile_ = -1;
};

}  // namespace

static_assert(!std::is_abstract_v<ScopedFileSystem>, "ScopedFileSystem does not pass every member of TFileSystem on");

TFileSystem::~TFileSystem() = default;

template <>
ServiceSlot<TFileSystem>& ServiceSlot<TFileSystem>::Instance() {
    static TRealFileSystem real;
    static ServiceSlot slot(real);
    return slot;
}

TFileSystem& FileSystem() { return ServiceSlot<TFileSystem>::Instance().Current(); }

int ScopedFileSystem::CreateUnnamed(const std::string& dir) { return Previous().CreateUnnamed(dir); }
int ScopedFileSystem::CreateNamed(const std::string& path) { return Previous().CreateNamed(path); }
int ScopedFileSystem::OpenInPlace(const std::string& path) { return Previous().OpenInPlace(path); }
bool ScopedFileSystem::WriteAll(int fd, const char* data, std::size_t size) {
    return Previous().WriteAll(fd, data, size);
}
bool ScopedFileSystem::AdoptPermissions(int fd, const struct stat& old) { return Previous().AdoptPermissions(fd, old); }
bool ScopedFileSystem::Sync(int fd) { return Previous().Sync(fd); }
bool ScopedFileSystem::Close(int fd) { return Previous().Close(fd); }
bool ScopedFileSystem::Link(int fd, const std::string& path) { return Previous().Link(fd, path); }
bool ScopedFileSystem::Rename(const std::string& from, const std::string& to) { return Previous().Rename(from, to); }
void ScopedFileSystem::Remove(const std::string& path) { Previous().Remove(path); }
void ScopedFileSystem::SyncDirectory(const std::string& dir) { Previous().SyncDirectory(dir); }
bool ScopedFileSystem::Stat(const std::string& path, struct stat& st) { return Previous().Stat(path, st); }
bool ScopedFileSystem::Lstat(const std::string& path, struct stat& st) { return Previous().Lstat(path, st); }
bool ScopedFileSystem::ReadLink(const std::string& path, std::string& target) {
    return Previous().ReadLink(path, target);
}
bool ScopedFileSystem::MayAccess(const std::string& path, int mode) { return Previous().MayAccess(path, mode); }
uid_t ScopedFileSystem::EffectiveUser() { return Previous().EffectiveUser(); }
