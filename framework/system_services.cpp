// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/system_services.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

// A member of the interface that one of these does not implement makes it abstract; the
// error comes here, whether or not any test replaces that member yet.
static_assert(!std::is_abstract_v<TPlatformServices>, "TPlatformServices lacks a member of TSystemServices");
static_assert(!std::is_abstract_v<ScopedSystemServices>,
              "ScopedSystemServices does not pass every member of TSystemServices on");

namespace {
TPlatformServices withoutDesktop;
TSystemServices* current = &withoutDesktop;

// ShellExecuteA's "no program is associated with it".
constexpr int kNoAssociation = 31;
}  // namespace

TSystemServices& SystemServices() { return *current; }

TSystemServices& UseSystemServices(TSystemServices& services) {
    TSystemServices& previous = *current;
    current = &services;
    return previous;
}

TSystemServices::~TSystemServices() = default;

// The file operations themselves are in file_system.cpp.

void TPlatformServices::SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool TPlatformServices::Stat(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

bool TPlatformServices::Lstat(const std::string& path, struct stat& st) { return ::lstat(path.c_str(), &st) == 0; }

bool TPlatformServices::ReadLink(const std::string& path, std::string& target) {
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

bool TPlatformServices::MayAccess(const std::string& path, int mode) {
    // As the effective user, as the open that follows will be.
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

uid_t TPlatformServices::EffectiveUser() { return ::geteuid(); }

TimeOfDay TPlatformServices::TimeOfDayNow() { return CurrentTimeOfDay(); }

int TPlatformServices::OpenWithDesktop(const ShellRequest&) { return kNoAssociation; }

bool TPlatformServices::SetClipboardText(const std::string&) { return false; }

bool TPlatformServices::GetClipboardText(std::string&) { return false; }

void TPlatformServices::ShowErrorBox(TForm*, const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

// --- ScopedSystemServices ------------------------------------------------------------

ScopedSystemServices::ScopedSystemServices() : previous_(&UseSystemServices(*this)) {}

ScopedSystemServices::~ScopedSystemServices() { Restore(); }

void ScopedSystemServices::Restore() {
    if (!active_) return;
    if (current != this) {
        // A replacement started later is still in use: ending this one now would
        // leave that one's predecessor wrong.
        std::fprintf(stderr, "system services replaced out of order\n");
        std::abort();
    }
    active_ = false;
    current = previous_;
}

int ScopedSystemServices::CreateUnnamed(const std::string& dir) { return Previous().CreateUnnamed(dir); }
int ScopedSystemServices::CreateNamed(const std::string& path) { return Previous().CreateNamed(path); }
int ScopedSystemServices::OpenInPlace(const std::string& path) { return Previous().OpenInPlace(path); }
bool ScopedSystemServices::WriteAll(int fd, const char* data, std::size_t size) {
    return Previous().WriteAll(fd, data, size);
}
bool ScopedSystemServices::AdoptPermissions(int fd, const struct stat& old) {
    return Previous().AdoptPermissions(fd, old);
}
bool ScopedSystemServices::Sync(int fd) { return Previous().Sync(fd); }
bool ScopedSystemServices::Close(int fd) { return Previous().Close(fd); }
bool ScopedSystemServices::Link(int fd, const std::string& path) { return Previous().Link(fd, path); }
bool ScopedSystemServices::Rename(const std::string& from, const std::string& to) {
    return Previous().Rename(from, to);
}
void ScopedSystemServices::Remove(const std::string& path) { Previous().Remove(path); }
void ScopedSystemServices::SyncDirectory(const std::string& dir) { Previous().SyncDirectory(dir); }
bool ScopedSystemServices::Stat(const std::string& path, struct stat& st) { return Previous().Stat(path, st); }
bool ScopedSystemServices::Lstat(const std::string& path, struct stat& st) { return Previous().Lstat(path, st); }
bool ScopedSystemServices::ReadLink(const std::string& path, std::string& target) {
    return Previous().ReadLink(path, target);
}
bool ScopedSystemServices::MayAccess(const std::string& path, int mode) { return Previous().MayAccess(path, mode); }
uid_t ScopedSystemServices::EffectiveUser() { return Previous().EffectiveUser(); }
TimeOfDay ScopedSystemServices::TimeOfDayNow() { return Previous().TimeOfDayNow(); }
int ScopedSystemServices::OpenWithDesktop(const ShellRequest& request) { return Previous().OpenWithDesktop(request); }
bool ScopedSystemServices::SetClipboardText(const std::string& text) { return Previous().SetClipboardText(text); }
bool ScopedSystemServices::GetClipboardText(std::string& text) { return Previous().GetClipboardText(text); }
void ScopedSystemServices::ShowErrorBox(TForm* owner, const std::string& title, const std::string& text) {
    Previous().ShowErrorBox(owner, title, text);
}
