#pragma once
// The few file operations the tape export needs, behind one seam so tests can make
// each of them fail, or stop the export between two of them.
//
// Each operation returns -1 or false on failure with errno set by the failing call.

#include <cstddef>
#include <string>
#include <sys/types.h>

struct stat;

class TFileSystem {
public:
    virtual ~TFileSystem() = default;
    // A new file without a name in directory `dir`, open for writing, with the usual
    // permissions of a new file; it vanishes unless Link gives it a name.
    virtual int CreateUnnamed(const std::string& dir);
    // A new file of that name, created exclusively, open for writing (where the file
    // system cannot hold unnamed files).
    virtual int CreateNamed(const std::string& path);
    // Opens an existing file for writing and truncates it.
    virtual int OpenInPlace(const std::string& path);
    // Writes all `size` bytes or returns false.
    virtual bool WriteAll(int fd, const char* data, std::size_t size);
    // Gives the new file the permission bits of `old` (never set-id or sticky bits) and
    // its group; false when the group cannot be kept.
    virtual bool AdoptPermissions(int fd, const struct stat& old);
    virtual bool Sync(int fd);
    virtual bool Close(int fd);
    // Gives the unnamed file `fd` the name `path`, which must not exist yet.
    virtual bool Link(int fd, const std::string& path);
    virtual bool Rename(const std::string& from, const std::string& to);
    virtual void Remove(const std::string& path);
};

// The file system in use; tests may install their own (nullptr restores the real one).
TFileSystem& FileSystem();
void SetFileSystem(TFileSystem* fileSystem);
