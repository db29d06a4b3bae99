#pragma once

#include <QString>

#include <stdexcept>
#include <string>

// A failed read or write of a document file. The message is the one the user
// sees ("File not found", "I/O error 5", ...); the code is the system's error
// number behind it.
class EInOutError : public std::runtime_error {
public:
    EInOutError(int errorCode, const std::string& message)
        : std::runtime_error(message), FErrorCode(errorCode)
    {
    }
    int ErrorCode() const { return FErrorCode; }

private:
    int FErrorCode;
};

// A program file (such as the phrase list) that could not be opened; the
// message names the file's full path and the system's reason.
class EFOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user's message for a system error number (errno).
std::string InOutErrorMessage(int errorCode);

[[noreturn]] void RaiseInOutError(int errorCode);
[[noreturn]] void RaiseFileOpenError(const QString& path, int errorCode);
