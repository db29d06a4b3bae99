#pragma once

#include <QString>

#include <array>
#include <istream>
#include <streambuf>

// Reads a file as a stream of bytes and keeps the system's error number of a
// failed open or read, so that callers can report the exact failure: a read
// error simply ends the stream early and is left in ReadError().
class TFileReader : private std::streambuf {
public:
    TFileReader();
    ~TFileReader() override;
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    // Opens a regular file for reading. Returns 0, or the error number when it
    // cannot be opened (a folder or device gives EISDIR or EACCES).
    int Open(const QString& name);
    std::istream& Stream() { return FStream; }
    // The error number of a failed read, 0 when none happened.
    int ReadError() const { return FReadError; }

private:
    int_type underflow() override;
    void Close();

    int FFile = -1;
    int FReadError = 0;
    std::array<char, 64 * 1024> FBuffer{};
    std::istream FStream;
};
