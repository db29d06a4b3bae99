#pragma once

#include <QString>

#include <cstddef>
#include <string>

// Reads a small program file (settings, symbol groups, phrases) whole. Only a
// regular file of at most maxSize bytes is read: a pipe, device or socket
// could block or never end, and a huge file would fill memory. Returns 0 and
// the bytes, or the system error number: EISDIR for a folder, EACCES for
// anything else that is not a regular file, EFBIG for a larger file.
int ReadLimitedFile(const QString& path, std::size_t maxSize, std::string& bytes);
