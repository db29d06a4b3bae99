#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QUndoGroup;
class TDocument;

// The open documents, in the tabs' order, and the one shown. Parts of the
// editor reach documents only through here: they ask for the shown one and
// hear when another is shown, one is added or one is about to go.
//
// Every document's history belongs to one undo group whose active stack is
// the shown document's, so "Annulla" and "Ripeti" follow the shown document.
class TDocumentManager : public QObject {
    Q_OBJECT

public:
    explicit TDocumentManager(QObject* parent = nullptr);
    ~TDocumentManager() override;

    // Takes a document as the last one; it is not shown yet.
    TDocument* Add(std::unique_ptr<TDocument> document);
    // Drops a document that is not shown (DocumentRemoving goes first).
    void Remove(TDocument* document);
    // Drops every document (the shown one too), as the window closes.
    void Clear();

    // Shows a document; nothing happens when it is shown already.
    void Show(TDocument* document);
    TDocument* Shown() const { return FShown; }

    int Count() const { return static_cast<int>(FDocuments.size()); }
    TDocument* At(int index) const;
    // The index of an open document, or -1.
    int IndexOf(const TDocument* document) const;
    // The open document of a file (the same file under another name too), or null.
    TDocument* OfFile(const QString& name) const;
    const std::vector<std::unique_ptr<TDocument>>& All() const { return FDocuments; }

    QUndoGroup& UndoGroup() const { return *FUndoGroup; }

    // Two names of the same file, also when one of them is relative or goes
    // through a link.
    static bool SameFile(const QString& a, const QString& b);

signals:
    void DocumentAdded(TDocument* document);
    // Still open and whole; gone once the signal returns.
    void DocumentRemoving(TDocument* document);
    // Another document is shown; `previous` is null for the first one.
    void ShownChanged(TDocument* previous, TDocument* shown);

private:
    std::vector<std::unique_ptr<TDocument>> FDocuments;
    TDocument* FShown = nullptr;
    QUndoGroup* FUndoGroup = nullptr;
};
