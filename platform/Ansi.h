#pragma once

#include <QString>

#include <optional>
#include <string>

// Windows-1252 at the widget boundary: the model holds bytes, widgets QStrings.
QString FromAnsi(const std::string& bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string ToAnsi(const QString& text);
// The byte of one character, or nullopt when Windows-1252 has no such character.
std::optional<unsigned char> AnsiByte(QChar ch);
