#include "framework/strings.h"

#include <algorithm>
#include <cstring>
#include <memory>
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

    // Lines go out in large blocks; the buffer is written whenever it fills. The lines
    // lie one after another in chars_, so each is one copy into the block. (Taken
    // before the temporary file exists, so that running out of memory leaves none.)
    constexpr std::size_t kBlock = 1 << 16;
    std::unique_ptr<char[]> block(new char[kBlock]);

    std::string tempPath;
    const int fd = fs.CreateTempBeside(fileName, tempPath);
    if (fd < 0) throw EFCreateError(fileName);

    std::size_t used = 0;
    bool ok = true;
    auto put = [&](const char* p, std::size_t n) {
        while (n > 0 && ok) {
            if (used == kBlock) {
                ok = fs.WriteAll(fd, block.get(), used);
                used = 0;
                if (!ok) return;
            }
            const std::size_t take = std::min(n, kBlock - used);
            std::memcpy(block.get() + used, p, take);
            used += take;
            p += take;
            n -= take;
        }
    };
    std::size_t begin = 0;
    for (const std::size_t end : ends_) {
        const std::size_t n = end - begin;
        if (kBlock - used >= n + 2) {  // the usual case: the line and its CR LF fit
            std::memcpy(block.get() + used, chars_.data() + begin, n);
            block[used + n] = '\r';
            block[used + n + 1] = '\n';
            used += n + 2;
        } else {
            put(chars_.data() + begin, n);
            put("\r\n", 2);
            if (!ok) break;
        }
        begin = end;
    }
    if (ok && used > 0) ok = fs.WriteAll(fd, block.get(), used);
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
