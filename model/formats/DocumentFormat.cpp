/*
 * Picks a document format from a file name's extension alone, without opening the file, and
 * answers fixed questions about each format.
 */
#include "formats/DocumentFormat.h"

#include <algorithm>
#include <cctype>
#include <string>

std::optional<EDocumentFormat> FormatOfName(std::string_view name, bool plain)
{
    // Directories go first, so a dot in a folder name is not taken for an extension:
    // "art.v2/readme" has none.
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A name whose only dot comes first, such as ".txt", counts as having no extension.
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    std::string extension(name.substr(dot + 1));
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "txt")
        return plain ? EDocumentFormat::PlainText : EDocumentFormat::IrcText;
    if (extension == "ans" || extension == "asc")
        return EDocumentFormat::Ansi;
    if (extension == "html" || extension == "htm")
        return EDocumentFormat::Html;
    if (extension == "png")
        return EDocumentFormat::Png;
    return std::nullopt;
}

bool IsReadable(EDocumentFormat format)
{
    return format == EDocumentFormat::IrcText || format == EDocumentFormat::Ansi;
}

std::string_view FormatExtension(EDocumentFormat format)
{
    switch (format) {
    case EDocumentFormat::Ansi: return "ans";
    case EDocumentFormat::Html: return "html";
    case EDocumentFormat::Png: return "png";
    // Both text formats share "txt", so FormatOfName gives PlainText back only when told `plain`.
    default: return "txt";
    }
}

std::string_view FormatCaption(EDocumentFormat format)
{
    switch (format) {
    case EDocumentFormat::IrcText: return "Testo IRC";
    case EDocumentFormat::PlainText: return "Testo semplice";
    case EDocumentFormat::Ansi: return "ANSI art";
    case EDocumentFormat::Html: return "Pagina HTML";
    case EDocumentFormat::Png: return "Immagine PNG";
    }
    return "";
}
