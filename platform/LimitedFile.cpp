#include "LimitedFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Not a regular file: refused before a single byte is read.
int RefusedKind(const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    if (!S_ISREG(info.st_mode))
        return EACCES;
    return 0;
}

// Reads the file's expected size and one byte more, growing up to maxSize + 1
// bytes, so a file that grew after the size check is still caught.
int ReadAtMost(int file, std::size_t expected, std::size_t maxSize, std::string& bytes)
{
    bytes.resize(std::min(expected, maxSize) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxSize)
                break;
            bytes.resize(std::min(bytes.size() * 2, maxSize + 1));
        }
        const ssize_t n = ::read(file, bytes.data() + filled, bytes.size() - filled);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        filled += static_cast<std::size_t>(n);
    }
    if (filled > maxSize)
        return EFBIG;
    bytes.resize(filled);
    return 0;
}

} // namespace

int ReadLimitedFile(const QString& path, std::size_t maxSize, std::string& bytes)
{
    bytes.clear();
    if (path.isEmpty())
        return ENOENT;
    // Non-blocking, so that opening a named pipe returns at once; it is refused below.
    const int file =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return errno;
    struct stat info {};
    int error = ::fstat(file, &info) != 0 ? errno : RefusedKind(info);
    if (error == 0 && static_cast<std::uint64_t>(info.st_size) > maxSize)
        error = EFBIG;
    if (error == 0) {
        ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK);
        error = ReadAtMost(file, static_cast<std::size_t>(info.st_size), maxSize, bytes);
    }
    ::close(file);
    if (error != 0)
        bytes.clear();
    return error;
}
