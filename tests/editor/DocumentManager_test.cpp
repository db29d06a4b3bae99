// The open documents and the one shown, with no window.
#include "documents/DocumentManager.h"

#include "document/Document.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoGroup>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Exercises the manager that owns the open documents, keeps them in tab order and knows which one
// is shown. Documents are handed over as unique pointers, and the tests keep the plain pointers
// that Add returns to compare identities. Adding shows nothing; Show moves the shown document and
// the active undo history together, and signals tell of each change.
std::unique_ptr<TDocument> NewDocument()
{
    return std::make_unique<TDocument>(4, 3);
}

TEST(DocumentManager, ShowingTellsWhichWasShownAndMakesItsHistoryActive)
{
    TDocumentManager documents;
    QSignalSpy shown(&documents, &TDocumentManager::ShownChanged);
    TDocument* first = documents.Add(NewDocument());
    TDocument* second = documents.Add(NewDocument());
    EXPECT_EQ(documents.Shown(), nullptr);

    documents.Show(first);
    documents.Show(second);
    documents.Show(second); // already shown: nothing to tell
    ASSERT_EQ(shown.count(), 2);
    // Each signal carries the document shown before and the one shown now; before the first Show
    // there was none.
    EXPECT_EQ(shown[0][0].value<TDocument*>(), nullptr);
    EXPECT_EQ(shown[0][1].value<TDocument*>(), first);
    EXPECT_EQ(shown[1][0].value<TDocument*>(), first);
    EXPECT_EQ(shown[1][1].value<TDocument*>(), second);
    EXPECT_EQ(documents.UndoGroup().activeStack(), &second->History());
}

TEST(DocumentManager, KeepsTheTabsOrderAndNeverDropsTheShownDocument)
{
    TDocumentManager documents;
    TDocument* a = documents.Add(NewDocument());
    TDocument* b = documents.Add(NewDocument());
    TDocument* c = documents.Add(NewDocument());
    documents.Show(b);
    QSignalSpy removing(&documents, &TDocumentManager::DocumentRemoving);

    // b is shown, so the call changes nothing: the count stays 3 and no removal is signalled.
    documents.Remove(b);
    EXPECT_EQ(documents.Count(), 3);
    documents.Remove(a);
    EXPECT_EQ(removing.count(), 1);
    EXPECT_EQ(documents.Count(), 2);
    // With a gone, b and c move from places 1 and 2 to 0 and 1.
    EXPECT_EQ(documents.IndexOf(b), 0);
    EXPECT_EQ(documents.IndexOf(c), 1);
    // Only the pointer's value is compared here; a must not be dereferenced after its removal.
    EXPECT_EQ(documents.IndexOf(a), -1);
    EXPECT_EQ(documents.At(2), nullptr);
    EXPECT_EQ(documents.At(-1), nullptr);
    EXPECT_EQ(documents.UndoGroup().stacks().size(), 2);
}

TEST(DocumentManager, FindsTheDocumentOfAFileByAnyOfItsNames)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("a.txt");
    // The file has to exist, so that the link made next leads to something real.
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(file, folder.filePath("link.txt")));

    TDocumentManager documents;
    documents.Add(NewDocument()); // untitled: never found
    TDocument* named = documents.Add(NewDocument());
    named->SetFileName(file);
    EXPECT_EQ(documents.OfFile(file), named);
    EXPECT_EQ(documents.OfFile(folder.filePath("link.txt")), named);
    EXPECT_EQ(documents.OfFile(folder.filePath("b.txt")), nullptr);
    EXPECT_EQ(documents.OfFile(QString()), nullptr);
}

} // namespace
