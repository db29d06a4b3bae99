#pragma once

#include <optional>
#include <string_view>

// The formats a picture is read from and written to, told by the file's
// extension (letter case aside): the converter, "Esporta" and "Apri" share it.
enum class EDocumentFormat { IrcText, PlainText, Ansi, Html, Png };

// The format of a file name: .txt is IRC text (plain text when `plain`),
// .ans and .asc ANSI art, .html and .htm HTML, .png PNG; nullopt otherwise.
std::optional<EDocumentFormat> FormatOfName(std::string_view name, bool plain = false);

// Whether pictures are read from the format (IRC text and ANSI art).
bool IsReadable(EDocumentFormat format);

// The extension a file of the format is given ("txt", "ans", "html", "png").
std::string_view FormatExtension(EDocumentFormat format);

// The format's name for the user ("Testo IRC", "ANSI art", ...).
std::string_view FormatCaption(EDocumentFormat format);
