#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// Replaces the file `name` with `bytes`. A regular file is written to a
// temporary file beside it and renamed over it only when everything was
// written, so a failed save leaves the old file untouched. An existing target
// that is not a regular file (a folder, pipe, device or socket) is refused
// before anything is opened.
// Throws EInOutError with the system's reason on any failure.
//
// OwnerOnly: the file is readable and writable by its owner alone (0600)
// before a byte is written, whatever it was before.
enum class EFileAccess { Usual, OwnerOnly };
void WriteFileSafely(const QString& name, std::string_view bytes, EFileAccess access = EFileAccess::Usual);
// The same for bytes that come in pieces, written one after the other.
void WriteFileSafely(const QString& name, const std::vector<std::string>& pieces,
                     EFileAccess access = EFileAccess::Usual);
