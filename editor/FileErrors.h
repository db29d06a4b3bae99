#pragma once

#include "InOutError.h"

#include <QString>

#include <stdexcept>
#include <string>

// A program file (such as the phrase list) that could not be opened; the
// message names the file's full path and the system's reason.
class EFOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user's message for a system error number (errno), in Italian as the
// rest of the program: "File non trovato", "Accesso al file negato", "Nome
// di file non valido", "Disco pieno", ..., else "Errore di I/O <n>".
std::string InOutErrorMessage(int errorCode);

// Throws EInOutError with that message.
[[noreturn]] void RaiseInOutError(int errorCode);
// The same message with the file's name on a second line, so the user knows
// which file failed. A path refused for being no regular file (EISDIR,
// EACCES) is told what it is instead: "È una cartella, non un file", a pipe,
// a device or a socket.
[[noreturn]] void RaiseInOutError(const QString& path, int errorCode);
[[noreturn]] void RaiseFileOpenError(const QString& path, int errorCode);
