#include "Document.h"

#include "DocumentFile.h"
#include "HistoryBudget.h"
#include "Picture.h"

#include <QUndoStack>

TDocument::TDocument(int cols, int rows, QObject* parent)
    : QObject(parent)
    , FPicture(std::make_unique<TPicture>(cols, rows))
    , FHistory(new QUndoStack(this))
    , FAutoSave(std::make_unique<TAutoSave>())
{
    FHistory->setUndoLimit(UndoSteps);
    FBudget = std::make_unique<THistoryBudget>(*FHistory, HistoryBytes);
}

TDocument::~TDocument()
{
    // The steps refer to the picture: they go first.
    FHistory->clear();
}

void TDocument::SetFileName(const QString& name)
{
    FFileName = name;
    emit StateChanged();
}

void TDocument::SetStateWord(const QString& word)
{
    FStateWord = word;
    emit StateChanged();
}

bool TDocument::IsModified() const
{
    return FStateWord == QLatin1String("Modificato");
}

int TDocument::RowBytes(int row, ETextEncoding encoding, bool* recounted)
{
    // Only the rows asked for are written (the cursor's, the rows in view),
    // and each again only after it changed: a cursor step writes nothing.
    if (recounted)
        *recounted = encoding != FRowBytesEncoding;
    if (encoding != FRowBytesEncoding) {
        FRowBytes.clear();
        FRowBytesEncoding = encoding;
    }
    if (row < 1 || row > FPicture->Rows())
        return 0;
    if (FRowBytes.size() < static_cast<std::size_t>(FPicture->Rows()))
        FRowBytes.resize(static_cast<std::size_t>(FPicture->Rows()));
    TRowBytes& kept = FRowBytes[static_cast<std::size_t>(row - 1)];
    const std::uint64_t revision = FPicture->RowRevision(row);
    if (kept.Bytes < 0 || kept.Revision != revision)
        kept = {revision, SavedRowBytes(*FPicture, row, FRowBytesEncoding)};
    return kept.Bytes;
}
