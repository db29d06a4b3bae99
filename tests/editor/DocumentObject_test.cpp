// A document driven alone, with no window.
#include "document/Document.h"

#include "DocumentFile.h"
#include "Picture.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Drives a document through its picture, layers, name, state word and undo history, and listens to
// its signals. Painting goes through Canvas to the active layer, while Picture gives the composite
// of the layers. Cells count from 1 and layers from 0.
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
    // One signal for the state word and one for the name.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(document.FileName(), "/tmp/a.txt");
}

TEST(DocumentObject, CountsARowsBytesAgainOnlyWhenItChanges)
{
    TDocument document(4, 2);
    document.Canvas().Set(1, 1, TCell{U'é', 4, 1});
    bool recounted = false;
    const int utf8 = document.RowBytes(1, ETextEncoding::Utf8, &recounted);
    EXPECT_FALSE(recounted);
    // The letter takes two bytes in UTF-8 and one in Windows-1252, hence one byte less. The flag
    // is false at the first count and true once the other encoding forces a new one.
    EXPECT_EQ(document.RowBytes(1, ETextEncoding::Ansi, &recounted), utf8 - 1);
    EXPECT_TRUE(recounted);
    // A changed row is counted again, as a save would write it.
    document.Canvas().Set(4, 1, TCell{U'€', 2, 3});
    EXPECT_EQ(document.RowBytes(1, ETextEncoding::Ansi), SavedRowBytes(document.Picture(), 1, ETextEncoding::Ansi));
    EXPECT_GT(document.RowBytes(1, ETextEncoding::Ansi), utf8);
    // The picture has rows 1 and 2; a row outside them counts as 0 bytes and is no error.
    EXPECT_EQ(document.RowBytes(0, ETextEncoding::Ansi), 0);
    EXPECT_EQ(document.RowBytes(3, ETextEncoding::Ansi), 0);
}

TEST(DocumentObject, EachDocumentKeepsItsCopyAsideUnderANameOfItsOwn)
{
    TDocument first(2, 2), second(2, 2);
    EXPECT_NE(first.AutoSave().CopyFile(), second.AutoSave().CopyFile());
}

} // namespace

namespace {

TEST(DocumentObject, PaintsOnTheActiveLayerAndShowsTheComposite)
{
    TDocument document(3, 1);
    document.Canvas().Set(1, 1, TCell{U'a', 4, 1});
    document.Layers().Insert(1, document.Layers().NewLayer("Sopra"));
    document.Layers().SetActive(1);
    const std::uint64_t before = document.Generation();
    document.Canvas().Set(1, 1, TCell{U'b', 2, 0});
    EXPECT_GT(document.Generation(), before);
    EXPECT_EQ(document.Picture().At(1, 1).Char, U'b');
    // The lower layer keeps its own character although the composite now shows the upper one.
    EXPECT_EQ(document.Layers().Cells(0).At(1, 1).Char, U'a');
}

TEST(DocumentObject, RefusesPaintOnALockedOrHiddenLayerSayingWhy)
{
    TDocument document(3, 1);
    QString why;
    EXPECT_TRUE(document.CanPaint(&why));
    document.Layers().SetLocked(0, true);
    EXPECT_FALSE(document.CanPaint(&why));
    EXPECT_TRUE(why.contains("bloccato"));
    // Unlocked first, so the next refusal can only come from the hidden layer.
    document.Layers().SetLocked(0, false);
    document.Layers().SetVisible(0, false);
    EXPECT_FALSE(document.CanPaint(&why));
    EXPECT_TRUE(why.contains("nascosto"));
}

TEST(DocumentObject, ReplacingThePictureLeavesOneLayer)
{
    TDocument document(3, 1);
    document.Layers().Insert(1, document.Layers().NewLayer("Sopra"));
    // Created after the insertion, so it counts only the signals that Replace sends.
    QSignalSpy layers(&document, &TDocument::LayersChanged);
    TPicture read(5, 2);
    read.Set(5, 2, TCell{U'z', 3, 3});
    document.Replace(std::move(read));
    EXPECT_EQ(document.Layers().Count(), 1);
    EXPECT_EQ(document.Picture().Cols(), 5);
    EXPECT_EQ(document.Picture().At(5, 2).Char, U'z');
    // At least one signal is required; the exact number is left open.
    EXPECT_GE(layers.count(), 1);
}

} // namespace
