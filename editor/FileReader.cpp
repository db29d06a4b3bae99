/*
 * Serves a file descriptor as an input stream: the stream asks its buffer for bytes, and underflow
 * refills the array with one system read at a time. Open can be called again on the same object,
 * which closes the old descriptor and starts afresh.
 */
#include "FileReader.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileReader::TFileReader() : FStream(this) {}

TFileReader::~TFileReader() { Close(); }

void TFileReader::Close()
{
    if (FFile >= 0)
        ::close(FFile);
    FFile = -1;
}

int TFileReader::Open(const QString& name)
{
    Close();
    FReadError = 0;
    // Drops bytes still buffered from the file before, so the next read must call underflow.
    setg(nullptr, nullptr, nullptr);
    FStream.clear();
    if (name.isEmpty())
        return EINVAL;
    // Non-blocking, so that a named pipe cannot hang the open; it is refused below.
    const int file = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return errno;
    struct stat info {};
    int error = 0;
    if (::fstat(file, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (!S_ISREG(info.st_mode))
        error = EACCES; // devices, pipes and sockets hold no document
    // FFile does not hold this descriptor yet, so Close() would not release it.
    if (error != 0) {
        ::close(file);
        return error;
    }
    ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK);
    FFile = file;
    return 0;
}

TFileReader::int_type TFileReader::underflow()
{
    if (FFile < 0 || FReadError != 0)
        return traits_type::eof();
    for (;;) {
        const ssize_t n = ::read(FFile, FBuffer.data(), FBuffer.size());
        if (n > 0) {
            setg(FBuffer.data(), FBuffer.data(), FBuffer.data() + n);
            return traits_type::to_int_type(FBuffer[0]);
        }
        if (n == 0)
            return traits_type::eof();
        // A read interrupted by a signal is tried again; another error is kept and ends later
        // refills too.
        if (errno != EINTR) {
            FReadError = errno;
            return traits_type::eof();
        }
    }
}
