#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The phrase list: one phrase per line, Windows-1252 bytes. Lines end with
// CR LF, LF or a lone CR; an empty line is an empty phrase; a line break at
// the end of the text adds no phrase.
std::vector<std::string> SplitPhrases(std::string_view text);

// A phrase list larger than this is refused like a file that cannot be read.
constexpr std::size_t MaxPhraseFileSize = 1024 * 1024;

// Reads the phrase list from a regular file of at most MaxPhraseFileSize
// bytes; throws EFOpenError naming the file and the reason when it cannot be
// read (missing, a folder, a pipe or device, too large, a read error).
std::vector<std::string> LoadPhrases(const QString& path);
