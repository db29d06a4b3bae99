/*
 * Loads a phrase list in one go: the whole stream is read as bytes, converted to UTF-8 and only
 * then cut into lines.
 */
#include "PhraseFile.h"

#include "FileReader.h"
#include "FileErrors.h"
#include "TextEncoding.h"

#include <iterator>
#include <utility>

std::vector<std::string> SplitPhrases(std::string_view text)
{
    std::vector<std::string> phrases;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            phrases.emplace_back(text.substr(start));
            break;
        }
        phrases.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF is one break: "a\r\nb" gives two phrases, while "a\n\rb" gives three, the middle
        // one empty.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return phrases;
}

std::vector<std::string> LoadPhrases(const QString& path)
{
    TFileReader reader;
    if (const int error = reader.Open(path))
        RaiseFileOpenError(path, error);
    std::string text{std::istreambuf_iterator<char>(reader.Stream()),
                     std::istreambuf_iterator<char>()};
    // The iterators stop at a read error just as at the end of the file, so the error is asked for
    // afterwards.
    if (reader.ReadError() != 0)
        RaiseInOutError(reader.ReadError());
    return SplitPhrases(TextAsUtf8(std::move(text)));
}
