/*
 * Measures lines in bytes, leaving out their line ends.
 */
#include "LineLength.h"

std::vector<int> LineByteCounts(std::string_view saved, std::string_view lineEnd)
{
    std::vector<int> counts;
    // An empty separator would be found at start each time, and the loop would never advance.
    if (lineEnd.empty())
        return counts;
    std::size_t start = 0;
    // A separator at the very end opens no further line: "ab\n\nc\n" split at "\n" gives 2, 0, 1.
    while (start < saved.size()) {
        const std::size_t end = saved.find(lineEnd, start);
        if (end == std::string_view::npos) {
            counts.push_back(static_cast<int>(saved.size() - start));
            break;
        }
        counts.push_back(static_cast<int>(end - start));
        start = end + lineEnd.size();
    }
    return counts;
}

int LinesOverLimit(std::string_view text, int limit)
{
    int over = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::size_t length = end - start;
        // One CR before the LF, or at the end of the text, belongs to the line end and is not
        // counted.
        if (length > 0 && text[end - 1] == '\r')
            --length;
        if (length > static_cast<std::size_t>(limit))
            ++over;
        start = next;
    }
    return over;
}
