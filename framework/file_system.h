#pragma once
// The few file operations the tape export needs, behind one seam so tests can make
// each of them fail.

#include <cstddef>
#include <string>

class TFileSystem {
public:
    virtual ~TFileSystem() = default;
    // Creates a new, empty, uniquely named file beside `target` and returns its
    // descriptor (or -1) and its path.
    virtual int CreateTempBeside(const std::string& target, std::string& tempPath);
    // Writes all `size` bytes or returns false.
    virtual bool WriteAll(int fd, const char* data, std::size_t size);
    virtual bool SyncAndClose(int fd);
    virtual void Close(int fd);
    // Gives the new file the permissions the target has, or the usual ones for a new file.
    virtual void AdoptPermissions(int fd, const std::string& target);
    virtual bool Rename(const std::string& from, const std::string& to);
    virtual void Remove(const std::string& path);
};

// The file system in use; tests may install their own (nullptr restores the real one).
TFileSystem& FileSystem();
void SetFileSystem(TFileSystem* fileSystem);
