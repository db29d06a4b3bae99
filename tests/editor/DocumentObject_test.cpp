// A document driven alone, with no window.
#include "document/Document.h"

#include "DocumentFile.h"
#include "Picture.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

TEST(DocumentObject, StartsNewEmptyAndUnnamed)
{
    TDocument document(20, 15);
    EXPECT_EQ(document.Picture().Cols(), 20);
    EXPECT_EQ(document.Picture().Rows(), 15);
    EXPECT_EQ(document.StateWord(), "Nuovo");
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(document.FileName().isEmpty());
    EXPECT_EQ(document.History().count(), 0);
}

TEST(DocumentObject, TellsEveryChangeOfItsNameAndStateWord)
{
    TDocument document(2, 2);
    QSignalSpy changes(&document, &TDocument::StateChanged);
    document.SetStateWord(QStringLiteral("Modificato"));
    EXPECT_TRUE(document.IsModified());
    document.SetFileName(QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(document.FileName(), "/tmp/a.txt");
}

TEST(DocumentObject, CountsARowsBytesAgainOnlyWhenItChanges)
{
    TDocument document(4, 2);
    document.Picture().Set(1, 1, TCell{U'é', 4, 1});
    bool recounted = false;
    const int utf8 = document.RowBytes(1, ETextEncoding::Utf8, &recounted);
    EXPECT_FALSE(recounted);
    EXPECT_EQ(document.RowBytes(1, ETextEncoding::Ansi, &recounted), utf8 - 1);
    EXPECT_TRUE(recounted);
    // A changed row is counted again, as a save would write it.
    document.Picture().Set(4, 1, TCell{U'€', 2, 3});
    EXPECT_EQ(document.RowBytes(1, ETextEncoding::Ansi), SavedRowBytes(document.Picture(), 1, ETextEncoding::Ansi));
    EXPECT_GT(document.RowBytes(1, ETextEncoding::Ansi), utf8);
    EXPECT_EQ(document.RowBytes(0, ETextEncoding::Ansi), 0);
    EXPECT_EQ(document.RowBytes(3, ETextEncoding::Ansi), 0);
}

TEST(DocumentObject, EachDocumentKeepsItsCopyAsideUnderANameOfItsOwn)
{
    TDocument first(2, 2), second(2, 2);
    EXPECT_NE(first.AutoSave().CopyFile(), second.AutoSave().CopyFile());
}

} // namespace
