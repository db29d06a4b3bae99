#include "irc/PictureRows.h"

#include "DocumentFile.h"

#include <sstream>

std::vector<std::string> PictureRows(const TPicture& picture)
{
    // A line end no cell can hold, so the rows come back apart exactly as written.
    static constexpr std::string_view Separator = "\n";
    std::ostringstream text;
    WriteDocument(text, picture, ETextEncoding::Utf8, Separator);
    std::vector<std::string> rows;
    std::string_view all = text.view();
    while (!all.empty()) {
        const std::size_t end = all.find(Separator);
        rows.emplace_back(all.substr(0, end));
        all = end == std::string_view::npos ? std::string_view{} : all.substr(end + Separator.size());
    }
    return rows;
}
