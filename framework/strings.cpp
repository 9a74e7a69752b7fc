#include "framework/strings.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <sys/stat.h>

#include "framework/file_system.h"
#include "runtime/exceptions.h"

int TStrings::Add(std::string_view line) {
    try {
        // Room for the offset first (growing geometrically), so that once the characters
        // are in, recording their end cannot fail.
        if (ends_.size() == ends_.capacity()) ends_.reserve(std::max<std::size_t>(64, ends_.capacity() * 2));
        chars_.append(line);
        ends_.push_back(chars_.size());
    } catch (const std::bad_alloc&) {
        chars_.resize(ends_.empty() ? 0 : ends_.back());
        throw EListInsertError();
    } catch (const std::length_error&) {
        chars_.resize(ends_.empty() ? 0 : ends_.back());
        throw EListInsertError();
    }
    if (OnChange) OnChange();
    return Count() - 1;
}

void TStrings::Clear() {
    chars_.clear();
    chars_.shrink_to_fit();
    ends_.clear();
    ends_.shrink_to_fit();
    if (OnChange) OnChange();
}

std::string_view TStrings::View(int index) const {
    if (index < 0 || index >= Count()) throw EStringListError::IndexOutOfBounds(index);
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(chars_).substr(begin, ends_[index] - begin);
}

std::string TStrings::Strings(int index) const { return std::string(View(index)); }

void TStrings::SaveToFile(const std::string& fileName) const {
    TFileSystem& fs = FileSystem();
    // A directory of that name can never be replaced by the file.
    struct stat st {};
    if (::stat(fileName.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw EFCreateError(fileName);

    std::string tempPath;
    const int fd = fs.CreateTempBeside(fileName, tempPath);
    if (fd < 0) throw EFCreateError(fileName);

    // Lines go out in large blocks; the buffer is flushed whenever it fills.
    constexpr std::size_t kBlock = 1 << 16;
    std::string block;
    block.reserve(kBlock + 2);
    bool ok = true;
    for (int i = 0; i < Count() && ok; ++i) {
        std::string_view line = View(i);
        while (!line.empty() && ok) {
            const std::size_t take = std::min(line.size(), kBlock - block.size());
            block.append(line.substr(0, take));
            line.remove_prefix(take);
            if (block.size() >= kBlock) {
                ok = fs.WriteAll(fd, block.data(), block.size());
                block.clear();
            }
        }
        block.append("\r\n");
        if (ok && block.size() >= kBlock) {
            ok = fs.WriteAll(fd, block.data(), block.size());
            block.clear();
        }
    }
    if (ok && !block.empty()) ok = fs.WriteAll(fd, block.data(), block.size());
    if (!ok) {
        fs.Close(fd);
        fs.Remove(tempPath);
        throw EWriteError();
    }
    fs.AdoptPermissions(fd, fileName);
    if (!fs.SyncAndClose(fd)) {
        fs.Remove(tempPath);
        throw EWriteError();
    }
    if (!fs.Rename(tempPath, fileName)) {
        fs.Remove(tempPath);
        throw EFCreateError(fileName);
    }
}
