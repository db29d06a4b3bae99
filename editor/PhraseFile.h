#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// The phrase list: one phrase per line, Windows-1252 bytes. Lines end with
// CR LF, LF or a lone CR; an empty line is an empty phrase; a line break at
// the end of the text adds no phrase.
std::vector<std::string> SplitPhrases(std::string_view text);

// Reads the phrase list from a file; throws EFOpenError naming the file when
// it cannot be opened, EInOutError when reading fails.
std::vector<std::string> LoadPhrases(const QString& path);
