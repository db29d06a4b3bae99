/*
 * Checks how a stack of layers yields one shown picture, the composite, and how it reports
 * changes. With a single visible layer the composite is that layer's own picture, so these tests
 * compare addresses; with two layers, or a lone hidden one, it is a separate picture. The tests
 * write through Cells(i) or change the list, then read Composite() to see that it followed. Index
 * 0 is the bottom layer, which carries the document's blank, while layers from NewLayer start out
 * transparent. Callbacks are set after construction, so they record just the calls that follow.
 */
#include "layers/LayerStack.h"

#include "CellText.h"
#include "LayerArt.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TCompositeCase {
    const char* Name;
    // Bottom layer first. The second member of an art is its visibility; cases that leave it out
    // get a visible layer.
    std::vector<TLayerArt> Layers;
    const char* Shown; // '_' the document's blank
};

void PrintTo(const TCompositeCase& c, std::ostream* os) { *os << c.Name; }

class LayerComposite : public testing::TestWithParam<TCompositeCase> {};

TEST_P(LayerComposite, ShowsTheTopmostVisibleCellThatIsNotTransparent)
{
    const TCompositeCase& c = GetParam();
    TLayerStack stack(4, 1);
    BuildArt(stack, c.Layers);
    EXPECT_EQ(ArtOf(stack.Composite(), stack.Blank(), 4), c.Shown);
    // Nothing lies beneath the composite, so a cell that is transparent in all the visible layers
    // must already have become the blank.
    for (int col = 1; col <= 4; ++col)
        EXPECT_FALSE(IsTransparent(stack.Composite().At(col, 1)));
    // Every cell written once more, one at a time: the incremental
    // composite agrees with the whole one.
    for (int i = 0; i < stack.Count(); ++i)
        PaintArt(stack.Cells(i), c.Layers[static_cast<std::size_t>(i)].Cells, i);
    EXPECT_EQ(ArtOf(stack.Composite(), stack.Blank(), 4), c.Shown);
}

// In an upper layer both '.' and '_' let the lower cell through: "x.y_" over "abcd" gives x, b, y,
// d. With the bottom hidden, the same art gives "x_y_", because columns 2 and 4 then have nothing
// but the document's blank behind them. In OrderDecides column 2 is 'c', since the third layer
// beats the 'a' of the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerComposite,
    testing::Values(TCompositeCase{"BottomAlone", {{"ab__"}}, "ab__"},
                    TCompositeCase{"UpperCovers", {{"abcd"}, {"x.y_"}}, "xbyd"},
                    TCompositeCase{"HiddenUpper", {{"abcd"}, {"x.y_", false}}, "abcd"},
                    TCompositeCase{"HiddenBottom", {{"abcd", false}, {"x.y_"}}, "x_y_"},
                    TCompositeCase{"OrderDecides", {{"aaaa"}, {"b.b."}, {".c.."}}, "bcba"},
                    TCompositeCase{"AllHidden", {{"ab__", false}, {"xy", false}}, "____"},
                    TCompositeCase{"TransparentBottomShowsBlank", {{"a.b_"}, {"____"}}, "a_b_"},
                    TCompositeCase{"MiddleHidden", {{"aaaa"}, {"bbbb", false}, {"c..."}}, "caaa"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LayerStackTest, NewStackIsOneLayerSfondoThatIsTheComposite)
{
    TLayerStack stack(TPicture::MaxCols, TPicture::MaxRows, BlankCell);
    ASSERT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.Layer(0).Name, "Sfondo");
    EXPECT_TRUE(stack.Layer(0).Visible);
    EXPECT_FALSE(stack.Layer(0).Locked);
    EXPECT_EQ(stack.Layer(0).Cells.Blank(), BlankCell);
    EXPECT_EQ(stack.Active(), 0);
    // Compared by address: equal contents would not show that the lone layer serves as the
    // composite without a copy.
    EXPECT_EQ(&stack.Composite(), &stack.Layer(0).Cells);
    EXPECT_EQ(&stack.ActiveCells(), &stack.Cells(0));
    // No term for cells or for a composite: a picture with nothing written adds no bytes, even at
    // the largest size.
    EXPECT_EQ(stack.Bytes(), sizeof(TLayer) + stack.Layer(0).Name.capacity() + sizeof(std::shared_ptr<TLayer>));
}

TEST(LayerStackTest, EmptyLayerStoresNothingAndAStoredCellIsEightBytes)
{
    TLayerStack stack(TPicture::MaxCols, TPicture::MaxRows);
    const auto layer = stack.NewLayer("Vuoto");
    EXPECT_EQ(layer->Cells.Blank(), TransparentCell);
    EXPECT_EQ(layer->Cells.At(1000, 30000), TransparentCell);
    // The layer has the maximum size, so this bound holds only if storage grows with what is
    // written, not with columns times rows.
    EXPECT_LE(sizeof(TLayer) + layer->Cells.Bytes(), 64u * 1024);
    EXPECT_EQ(sizeof(TCell), 8u);
}

TEST(LayerStackTest, OneHiddenLayerShowsAnEmptyBlankPicture)
{
    TLayerStack stack(5, 3, TCell{'#', 2, 3});
    stack.Cells(0).Set(1, 1, TCell{'x', 1, 1});
    stack.SetVisible(0, false);
    // A hidden lone layer cannot serve as the composite, or its cells would show; a separate
    // picture of the same size takes over.
    EXPECT_NE(&stack.Composite(), &stack.Layer(0).Cells);
    // No row is stored: the '#' read back below comes from the picture's blank, not from written
    // cells.
    EXPECT_EQ(stack.Composite().StoredRows(), 0);
    EXPECT_EQ(stack.Composite().At(1, 1), (TCell{'#', 2, 3}));
    EXPECT_EQ(stack.Composite().Cols(), 5);
    stack.SetVisible(0, true);
    EXPECT_EQ(&stack.Composite(), &stack.Layer(0).Cells);
}

TEST(LayerStackTest, CompositeIsAPictureOfItsOwnWithTwoLayersAndTheLayerAgainWithOne)
{
    TLayerStack stack(4, 1);
    stack.Insert(1, stack.NewLayer("Sopra"));
    EXPECT_NE(&stack.Composite(), &stack.Layer(0).Cells);
    stack.Remove(1);
    EXPECT_EQ(&stack.Composite(), &stack.Layer(0).Cells);
}

TEST(LayerStackTest, CompositeKeepsNoCopyOfALoneLayer)
{
    TLayerStack stack(200, 100);
    stack.Cells(0).Fill({1, 1, 200, 100}, TCell{'a', 1, 2});
    const std::size_t layerBytes = stack.Layer(0).Cells.Bytes();
    // 200 x 100 cells of 8 bytes are 160000 bytes, so a second copy would far exceed the 1000
    // bytes of slack.
    EXPECT_LT(stack.Bytes(), layerBytes + 1000);
    stack.Insert(1, stack.NewLayer("Sopra"));
    // The new layer is empty, so the second share of bytes is the composite, which now has to hold
    // its own cells.
    EXPECT_GE(stack.Bytes(), 2 * layerBytes);
    stack.Remove(1);
    // Back to one layer, the separate composite must be released, not just left unused.
    EXPECT_LT(stack.Bytes(), layerBytes + 1000);
}

TEST(LayerStackTest, AWholeLayerTakenOverShowsInTheComposite)
{
    TLayerStack stack(3, 2);
    stack.Insert(1, stack.NewLayer("Sopra"));
    TPicture block(3, 2, TransparentCell);
    block.Set(3, 2, TCell{'k', 6, 6});
    // Assign replaces the whole picture in one go instead of cell by cell, and the composite must
    // follow that path too.
    stack.Cells(1).Assign(std::move(block));
    EXPECT_EQ(stack.Composite().At(3, 2), (TCell{'k', 6, 6}));
    EXPECT_EQ(stack.Composite().At(1, 1), BlankCell);
}

TEST(LayerStackTest, TellsEveryChangedRectangleOfTheComposite)
{
    TLayerStack stack(6, 4);
    std::vector<TGridRect> told;
    // Rectangles are first column, first row, last column, last row, both ends included: a write
    // to column 2, row 3 is told as {2, 3, 2, 3}.
    stack.OnCompositeChanged = [&](const TGridRect& rect) { told.push_back(rect); };
    stack.Cells(0).Set(2, 3, TCell{'a', 1, 0}); // the lone layer is the composite
    EXPECT_EQ(told, (std::vector<TGridRect>{{2, 3, 2, 3}}));

    stack.Insert(1, stack.NewLayer("Sopra"));
    // Drops whatever Insert reported, so that the next check sees the Fill alone.
    told.clear();
    stack.Cells(1).Fill({1, 1, 3, 2}, TCell{'b', 5, 5});
    // A fill of six cells is told as one rectangle, not as six.
    EXPECT_EQ(told, (std::vector<TGridRect>{{1, 1, 3, 2}}));
    EXPECT_EQ(stack.Composite().At(3, 2), (TCell{'b', 5, 5}));

    stack.SetVisible(1, false);
    told.clear();
    stack.Cells(1).Set(1, 1, TCell{'c', 5, 5}); // hidden: nothing shown changes
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(stack.Composite().At(1, 1), stack.Blank());
}

TEST(LayerStackTest, TellsChangesOfTheList)
{
    TLayerStack stack(4, 1);
    int told = 0;
    // Seven calls follow, each a different kind of change, and each must tell exactly once.
    stack.OnLayersChanged = [&] { ++told; };
    stack.Insert(1, stack.NewLayer("Sopra"));
    stack.SetName(1, "Nuovo nome");
    stack.SetLocked(1, true);
    stack.SetVisible(1, false);
    stack.SetActive(1);
    stack.Move(0, 1);
    stack.Remove(0);
    EXPECT_EQ(told, 7);
}

TEST(LayerStackTest, ResizeKeepsCellsBeyondTheSizeInLayersAndComposite)
{
    TLayerStack stack(4, 2);
    stack.Insert(1, stack.NewLayer("Sopra"));
    stack.Cells(1).Set(4, 2, TCell{'z', 3, 3});
    // Column 4, row 2 now lies outside the 2 x 1 size, but its cell must survive to reappear when
    // the stack grows back.
    stack.Resize(2, 1);
    EXPECT_EQ(stack.Cols(), 2);
    EXPECT_EQ(stack.Rows(), 1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(stack.Layer(i).Cells.Cols(), 2);
    EXPECT_EQ(stack.Composite().Rows(), 1);
    stack.Cells(1).Set(3, 1, TCell{'y', 3, 3}); // beyond the size, kept
    stack.Resize(4, 2);
    EXPECT_EQ(stack.Composite().At(4, 2), (TCell{'z', 3, 3}));
    EXPECT_EQ(stack.Composite().At(3, 1), (TCell{'y', 3, 3}));
    // A layer added later takes the stack's size.
    stack.Insert(2, stack.NewLayer("Terzo"));
    EXPECT_EQ(stack.Layer(2).Cells.Cols(), 4);
}

TEST(LayerStackTest, EraserWritesTheBlankAtTheBottomAndTransparentAbove)
{
    TLayerStack stack(4, 1, TCell{0, 7, 8});
    stack.Insert(1, stack.NewLayer("Sopra"));
    // The blank here has character 0 and its own colours, so returning a fixed default cell would
    // fail.
    EXPECT_EQ(stack.EraseCell(0), (TCell{0, 7, 8}));
    EXPECT_EQ(stack.EraseCell(1), TransparentCell);
}

TEST(LayerStackTest, FlattenedIsACopyThatTellsNobody)
{
    TLayerStack stack(3, 1);
    int told = 0;
    stack.OnCompositeChanged = [&](const TGridRect&) { ++told; };
    // The lone layer is the composite here, so a copy that kept the layer's link to the stack
    // would raise told on the next write.
    TPicture copy = stack.Flattened();
    copy.Set(1, 1, TCell{'q', 1, 1});
    EXPECT_EQ(told, 0);
    EXPECT_EQ(stack.Composite().At(1, 1), BlankCell);
}

TEST(LayerStackTest, BuiltFromOneLayerTurnsItsTransparentCellsIntoTheBlank)
{
    auto layer = std::make_shared<TLayer>();
    layer->Cells = TPicture(3, 1, TransparentCell);
    layer->Cells.Set(2, 1, TCell{'a', 1, 1});
    // The layer arrives with a transparent blank. As the only one it has nothing beneath it, so
    // the stack gives it the document's blank.
    TLayerStack stack(3, 1, BlankCell, {layer}, 0);
    EXPECT_EQ(ArtOf(stack.Composite(), BlankCell, 3), "_a_");
    // The stack keeps the very layer object it was handed and changes it in place.
    EXPECT_EQ(&stack.Composite(), &layer->Cells);
}

TEST(LayerStackTest, MovedStackKeepsItsLayersAndTellsItsOwnCallbacks)
{
    TLayerStack stack(3, 1);
    stack.Insert(1, stack.NewLayer("Sopra"));
    const TLayer* upper = &stack.Layer(1);
    TLayerStack other(1, 1);
    int told = 0;
    other.OnLayersChanged = [&] { ++told; };
    other = std::move(stack);
    // The callback set on the target survives the move assignment and hears of the new list once.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(&other.Layer(1), upper);
    // A write through a moved layer must reach the composite of the stack that now holds it, so
    // the layer's link has to follow the move.
    other.Cells(1).Set(1, 1, TCell{'m', 2, 2});
    EXPECT_EQ(other.Composite().At(1, 1), (TCell{'m', 2, 2}));
}

} // namespace
