/*
 * Owns the open documents and keeps an undo group in step with them. Add and Remove register and
 * withdraw a history together with its document, and Show makes the chosen document's stack the
 * active one. Remove ignores the shown document, so a caller closing it must Show another first;
 * Clear is the way to let go of that one too.
 */
#include "DocumentManager.h"

#include "document/Document.h"

#include <QFileInfo>
#include <QUndoGroup>
#include <QUndoStack>

#include <algorithm>

TDocumentManager::TDocumentManager(QObject* parent)
    : QObject(parent)
    , FUndoGroup(new QUndoGroup(this))
{
}

TDocumentManager::~TDocumentManager()
{
    Clear();
}

TDocument* TDocumentManager::Add(std::unique_ptr<TDocument> owned)
{
    // Taken before the move, which leaves `owned` null.
    TDocument* document = owned.get();
    FDocuments.push_back(std::move(owned));
    FUndoGroup->addStack(&document->History());
    emit DocumentAdded(document);
    return document;
}

void TDocumentManager::Remove(TDocument* document)
{
    const int index = IndexOf(document);
    if (index < 0 || document == FShown)
        return;
    emit DocumentRemoving(document);
    FUndoGroup->removeStack(&document->History());
    // Its steps may refer to the document's pictures: they go first.
    document->History().clear();
    FDocuments.erase(FDocuments.begin() + index);
}

void TDocumentManager::Clear()
{
    // Reset before the loop, so a DocumentRemoving listener that asks for Shown() gets null.
    // ShownChanged is not emitted here.
    FShown = nullptr;
    FUndoGroup->setActiveStack(nullptr);
    for (const auto& document : FDocuments) {
        emit DocumentRemoving(document.get());
        FUndoGroup->removeStack(&document->History());
        document->History().clear();
    }
    FDocuments.clear();
}

void TDocumentManager::Show(TDocument* document)
{
    if (!document || document == FShown || IndexOf(document) < 0)
        return;
    TDocument* previous = FShown;
    // Set before the signal, so listeners already find the new document in Shown().
    FShown = document;
    FUndoGroup->setActiveStack(&document->History());
    emit ShownChanged(previous, document);
}

TDocument* TDocumentManager::At(int index) const
{
    return index >= 0 && index < Count() ? FDocuments[static_cast<std::size_t>(index)].get() : nullptr;
}

int TDocumentManager::IndexOf(const TDocument* document) const
{
    const auto found = std::find_if(FDocuments.begin(), FDocuments.end(),
                                    [document](const auto& open) { return open.get() == document; });
    return found == FDocuments.end() ? -1 : static_cast<int>(found - FDocuments.begin());
}

TDocument* TDocumentManager::OfFile(const QString& name) const
{
    for (const auto& document : FDocuments)
        if (!document->FileName().isEmpty() && SameFile(document->FileName(), name))
            return document.get();
    return nullptr;
}

bool TDocumentManager::SameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a), second(b);
    // Canonical paths resolve links but are empty for a file that does not exist; the absolute
    // paths then decide.
    const QString firstPath = first.canonicalFilePath(), secondPath = second.canonicalFilePath();
    if (!firstPath.isEmpty() && !secondPath.isEmpty())
        return firstPath == secondPath;
    return first.absoluteFilePath() == second.absoluteFilePath();
}
