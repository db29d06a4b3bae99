/*
 * Numbers the documents that have no file and builds their titles.
 */
#include "UntitledNames.h"

#include "document/Document.h"

#include <set>

namespace UntitledNames {

QString Title(int number)
{
    return number <= 1 ? QStringLiteral("Senza nome") : QStringLiteral("Senza nome %1").arg(number);
}

void Number(TDocument& document, const std::vector<std::unique_ptr<TDocument>>& open)
{
    if (!document.FileName().isEmpty())
        return;
    std::set<int> taken;
    // The document itself is skipped: its own number would otherwise count as taken and change at
    // the next call.
    for (const auto& other : open)
        if (other.get() != &document && other->FileName().isEmpty() && other->UntitledNumber() > 0)
            taken.insert(other->UntitledNumber());
    if (document.UntitledNumber() > 0 && !taken.contains(document.UntitledNumber()))
        return;
    int number = 1;
    // With 1, 2 and 4 taken this stops at 3; with none taken it stays at 1.
    while (taken.contains(number))
        ++number;
    document.SetUntitledNumber(number);
}

QString NameOf(const TDocument& document)
{
    return document.FileName().isEmpty() ? Title(document.UntitledNumber()) : document.FileName();
}

} // namespace UntitledNames
