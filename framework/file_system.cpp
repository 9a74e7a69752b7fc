#include "framework/file_system.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {
TFileSystem realFileSystem;
TFileSystem* current = &realFileSystem;
}  // namespace

TFileSystem& FileSystem() { return *current; }
void SetFileSystem(TFileSystem* fileSystem) { current = fileSystem ? fileSystem : &realFileSystem; }

int TFileSystem::CreateTempBeside(const std::string& target, std::string& tempPath) {
    std::string pattern = target + ".XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = mkostemp(buf.data(), O_CLOEXEC);
    if (fd >= 0) tempPath.assign(buf.data());
    return fd;
}

bool TFileSystem::WriteAll(int fd, const char* data, std::size_t size) {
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

bool TFileSystem::SyncAndClose(int fd) {
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    return synced && closed;
}

void TFileSystem::Close(int fd) { ::close(fd); }

void TFileSystem::AdoptPermissions(int fd, const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        ::fchmod(fd, st.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

bool TFileSystem::Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void TFileSystem::Remove(const std::string& path) { ::unlink(path.c_str()); }
