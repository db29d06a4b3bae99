/*
 * Checks how a picture stores, resizes, copies and reports its cells. Columns and rows count from
 * 1, and a picture has a size that can change as well as fixed limits of 1000 x 30000: cells
 * between the two are kept and can be read, while those outside the limits read as blank and are
 * not written. Tables of cases drive the resize, edit and copy tests, and each case starts from a
 * new picture. The edit cases also record the rectangles passed to OnChanged, so a change must
 * both write the right cells and tell the right area.
 */
#include "Picture.h"

#include "CellText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// These cells stand ahead of the tables because globals in one source file are initialised in the
// order they are defined, and the tables copy them while being built.
const TCell A = C('a', 4, 1);
const TCell B = C('b', 52, D);
const TCell Z = C('z', 98, 88);

TEST(PictureTest, NewPictureHoldsItsBlankEverywhereAndNoMemory)
{
    const TPicture picture(TPicture::MaxCols, TPicture::MaxRows);
    EXPECT_EQ(picture.Cols(), 1000);
    EXPECT_EQ(picture.Rows(), 30000);
    EXPECT_EQ(picture.Blank(), BlankCell);
    EXPECT_EQ(picture.At(1, 1), BlankCell);
    EXPECT_EQ(picture.At(1000, 30000), BlankCell);
    // Positions outside the limits are a valid question with the blank as answer, so callers can
    // read around an edge without checking first.
    EXPECT_EQ(picture.At(0, 0), BlankCell);
    EXPECT_EQ(picture.At(-5, 40000), BlankCell);
    EXPECT_EQ(picture.Bytes(), 0u);
    // The extra parentheses keep the commas within the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(picture.Bounds(), (TGridRect{1, 1, 1000, 30000}));
}

// Cols and Rows are what Resize is given, the Want fields what the picture must report after
// clamping: -3 becomes 0 and 1001 becomes 1000.
struct TResizeCase {
    const char* Name;
    int Cols, Rows;
    int WantCols, WantRows;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it must stay in the same one
// as the struct; a failure then shows the case's name instead of raw bytes.
void PrintTo(const TResizeCase& c, std::ostream* os) { *os << c.Name; }

class PictureResize : public testing::TestWithParam<TResizeCase> {};

// Resizing never loses a cell: those beyond the size show again when it grows.
TEST_P(PictureResize, KeepsTheCellsBeyondTheSize)
{
    const TResizeCase& p = GetParam();
    TPicture picture(10, 10);
    picture.Set(10, 10, A);
    picture.Set(1, 1, B);
    picture.Resize(p.Cols, p.Rows);
    EXPECT_EQ(picture.Cols(), p.WantCols);
    EXPECT_EQ(picture.Rows(), p.WantRows);
    // At looks past the size on purpose: after Shrink to 3 x 4 the cell at (10, 10) is hidden but
    // still stored.
    EXPECT_EQ(picture.At(10, 10), A);
    EXPECT_EQ(picture.At(1, 1), B);
    picture.Resize(10, 10);
    EXPECT_EQ(CellsOf(picture, {10, 10, 10, 10}), std::vector<TCell>{A});
}

const TResizeCase ResizeCases[] = {
    {"Shrink", 3, 4, 3, 4},
    {"Grow", 500, 20000, 500, 20000},
    {"ToNothing", 0, 0, 0, 0},
    {"NegativeIsNothing", -3, -1, 0, 0},
    {"ClampedToTheLimits", 1001, 30001, 1000, 30000},
};

// The name becomes part of the test's name, so it must be unique within the table and hold just
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, PictureResize, testing::ValuesIn(ResizeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// One change of a picture, what it leaves in a watched area and what it tells.
struct TEditCase {
    const char* Name;
    std::function<void(TPicture&)> Edit;
    std::vector<std::pair<std::pair<int, int>, TCell>> Cells; // cells after, the rest blank
    // The rectangles in the order they are told, one for each change that took effect, already
    // clipped to the limits.
    std::vector<TGridRect> Told;
};

void PrintTo(const TEditCase& c, std::ostream* os) { *os << c.Name; }

class PictureEdits : public testing::TestWithParam<TEditCase> {};

TEST_P(PictureEdits, WritesAndTellsTheCells)
{
    const TEditCase& p = GetParam();
    TPicture picture(6, 5);
    std::vector<TGridRect> told;
    // The listener is set before the edit runs; the blocks that some edits build are pictures of
    // their own and tell nothing here.
    picture.OnChanged = [&](const TGridRect& rect) { told.push_back(rect); };
    p.Edit(picture);
    EXPECT_EQ(told, p.Told);
    // Check a frame around the picture and its corners at the limits.
    for (const TGridRect& area : {TGridRect{0, 0, 9, 8}, TGridRect{995, 29995, 1001, 30001}}) {
        // Both areas reach past the limits, to column and row 0 and to (1001, 30001), so a write
        // that slipped outside or wrapped around would show as well as a missing one.
        for (int r = area.Top; r <= area.Bottom; ++r)
            for (int c = area.Left; c <= area.Right; ++c) {
                // A position the case does not list must be blank, so the table also proves that
                // nothing else was written.
                TCell want = BlankCell;
                for (const auto& [at, cell] : p.Cells)
                    if (at == std::pair{c, r})
                        want = cell;
                EXPECT_EQ(picture.At(c, r), want) << c << "," << r;
            }
    }
}

// Told follows the limits, not the size: a Set at (9, 8) of the 6 x 5 picture is told, one at
// column 1001 is not. Fill of {-4, -2, 1, 2} is clipped to {1, 1, 1, 2}, and a fill with nothing
// left inside tells nothing. Setting a cell back to blank is a change like others and is told.
const TEditCase EditCases[] = {
    {"SetOneCell", [](TPicture& p) { p.Set(2, 3, A); }, {{{2, 3}, A}}, {{2, 3, 2, 3}}},
    {"SetTwiceLastWins", [](TPicture& p) { p.Set(2, 3, A); p.Set(2, 3, B); }, {{{2, 3}, B}},
     {{2, 3, 2, 3}, {2, 3, 2, 3}}},
    {"SetBeyondTheSize", [](TPicture& p) { p.Set(9, 8, A); }, {{{9, 8}, A}}, {{9, 8, 9, 8}}},
    {"SetAtTheLimits", [](TPicture& p) { p.Set(1000, 30000, Z); }, {{{1000, 30000}, Z}},
     {{1000, 30000, 1000, 30000}}},
    {"SetOutsideTheLimitsIgnored",
     [](TPicture& p) { p.Set(0, 1, A); p.Set(1, 0, A); p.Set(1001, 1, A); p.Set(1, 30001, A); },
     {}, {}},
    {"SetBackToBlank", [](TPicture& p) { p.Set(2, 2, A); p.Set(2, 2, BlankCell); }, {},
     {{2, 2, 2, 2}, {2, 2, 2, 2}}},
    {"Fill", [](TPicture& p) { p.Fill({2, 2, 3, 3}, A); },
     {{{2, 2}, A}, {{3, 2}, A}, {{2, 3}, A}, {{3, 3}, A}}, {{2, 2, 3, 3}}},
    {"FillClippedAtTheTopLeft", [](TPicture& p) { p.Fill({-4, -2, 1, 2}, B); },
     {{{1, 1}, B}, {{1, 2}, B}}, {{1, 1, 1, 2}}},
    {"FillClippedAtTheLimits", [](TPicture& p) { p.Fill({999, 29999, 1005, 30004}, Z); },
     {{{999, 29999}, Z}, {{1000, 29999}, Z}, {{999, 30000}, Z}, {{1000, 30000}, Z}},
     {{999, 29999, 1000, 30000}}},
    {"FillOfNothing", [](TPicture& p) { p.Fill({3, 3, 2, 3}, A); p.Fill({0, 0, 0, 0}, A); }, {}, {}},
    {"PasteABlock",
     [](TPicture& p) {
         TPicture block(2, 1);
         block.Set(1, 1, A);
         block.Set(2, 1, B);
         p.Paste(block, 5, 4);
     },
     {{{5, 4}, A}, {{6, 4}, B}}, {{5, 4, 6, 4}}},
    {"PasteWritesTheBlocksBlanksToo",
     [](TPicture& p) {
         p.Fill({1, 1, 3, 3}, Z);
         TPicture block(2, 2, C(0));
         // Cell (2, 2) of the block pasted at (2, 2) lands on (3, 3), as the corner shared by both
         // counts once.
         block.Set(2, 2, A);
         p.Paste(block, 2, 2);
     },
     {{{1, 1}, Z}, {{2, 1}, Z}, {{3, 1}, Z}, {{1, 2}, Z}, {{1, 3}, Z},
      {{2, 2}, C(0)}, {{3, 2}, C(0)}, {{2, 3}, C(0)}, {{3, 3}, A}},
     {{1, 1, 3, 3}, {2, 2, 3, 3}}},
    {"PasteOverLeavesTheCellsUnderTransparentOnes",
     [](TPicture& p) {
         p.Fill({1, 1, 3, 3}, Z);
         TPicture block(2, 2, TransparentCell); // a layer's block: unwritten cells are transparent
         block.Set(1, 1, A);
         // A blank is not transparent: it replaces the Z at (3, 3), which is why that position is
         // missing from the cells expected below.
         block.Set(2, 2, BlankCell);
         p.PasteOver(block, 2, 2);
     },
     {{{1, 1}, Z}, {{2, 1}, Z}, {{3, 1}, Z}, {{1, 2}, Z}, {{1, 3}, Z},
      {{2, 2}, A}, {{3, 2}, Z}, {{2, 3}, Z}},
     {{1, 1, 3, 3}, {2, 2, 3, 3}}},
    {"PasteOnlyTheBlocksSize",
     [](TPicture& p) {
         TPicture block(1, 1);
         block.Set(1, 1, A);
         block.Set(2, 1, B); // beyond the block's size: not pasted
         p.Paste(block, 3, 3);
     },
     {{{3, 3}, A}}, {{3, 3, 3, 3}}},
    {"PasteClippedAtTheLimits",
     [](TPicture& p) {
         TPicture block(3, 3);
         block.Fill(block.Bounds(), A);
         // The block would reach (1001, 30001); just the 2 x 2 cells within the limits are written
         // and told.
         p.Paste(block, 999, 29999);
     },
     {{{999, 29999}, A}, {{1000, 29999}, A}, {{999, 30000}, A}, {{1000, 30000}, A}},
     {{999, 29999, 1000, 30000}}},
    {"PasteOutsideIgnored",
     [](TPicture& p) {
         TPicture block(2, 2);
         block.Fill(block.Bounds(), A);
         p.Paste(block, 1001, 1);
         p.Paste(block, 1, 30001);
         // Unlike Fill, Paste does not clip at the top left: the block's second column would land
         // on column 1, yet the whole paste is ignored.
         p.Paste(block, 0, 1);
         p.Paste(TPicture(), 1, 1);
     },
     {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, PictureEdits, testing::ValuesIn(EditCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Cols and Rows are the size the copied block must have, which is the rectangle's own even where
// it leaves the picture.
struct TCopyCase {
    const char* Name;
    TGridRect Rect;
    int Cols, Rows;
    std::vector<TCell> Cells; // row after row
};

void PrintTo(const TCopyCase& c, std::ostream* os) { *os << c.Name; }

class PictureCopy : public testing::TestWithParam<TCopyCase> {};

// A 3 x 2 picture: row 1 holds A B, row 2 holds Z at column 3; (5, 1) lies beyond.
TEST_P(PictureCopy, TakesTheRectanglesCells)
{
    const TCopyCase& p = GetParam();
    TPicture picture(3, 2);
    picture.Set(1, 1, A);
    picture.Set(2, 1, B);
    picture.Set(3, 2, Z);
    picture.Set(5, 1, A);
    const TPicture block = picture.Copy(p.Rect);
    EXPECT_EQ(block.Cols(), p.Cols);
    EXPECT_EQ(block.Rows(), p.Rows);
    EXPECT_EQ(block.Blank(), picture.Blank());
    EXPECT_EQ(CellsOf(block, block.Bounds()), p.Cells);
}

const TCell E = BlankCell;

// In BeyondTheSize the rectangle covers columns 3 to 5: row 1 gives E E and the A stored at (5,
// 1), row 2 gives Z E E. OverTheTopLeftEdge is not clipped, so row 0 and column 0 come as blanks
// and the A of (1, 1) ends at (2, 2) of the block.
const TCopyCase CopyCases[] = {
    {"Whole", {1, 1, 3, 2}, 3, 2, {A, B, E, E, E, Z}},
    {"OneCell", {2, 1, 2, 1}, 1, 1, {B}},
    {"BeyondTheSize", {3, 1, 5, 2}, 3, 2, {E, E, A, Z, E, E}},
    {"OverTheTopLeftEdge", {0, 0, 1, 1}, 2, 2, {E, E, E, A}},
    {"RowsNeverWritten", {1, 3, 2, 4}, 2, 2, {E, E, E, E}},
    {"Empty", {2, 2, 1, 1}, 0, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, PictureCopy, testing::ValuesIn(CopyCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PictureTest, CopyAndPasteMoveABlockOfABigPicture)
{
    TPicture picture(800, 20000);
    for (int r = 1; r <= 300; ++r)
        for (int c = 1; c <= 250; ++c)
            picture.Set(c, r, C(U'\u2580' + static_cast<char32_t>((c * r) % 3), static_cast<std::uint8_t>(c % 99),
                                static_cast<std::uint8_t>(r % 100)));
    const TGridRect from{101, 150, 250, 300};
    const TPicture block = picture.Copy(from);
    ASSERT_EQ(block.Cols(), 150);
    ASSERT_EQ(block.Rows(), 151);
    // The 151 rows end at 19900 + 150 = 20050, fifty past the picture's height, so the comparison
    // also covers cells pasted beyond the size.
    picture.Paste(block, 650, 19900);
    EXPECT_EQ(CellsOf(picture, {650, 19900, 799, 20050}), CellsOf(picture, from));
}

// The cell at (9, 9) lies beyond the 5 x 5 size, where a resize would keep it. Reset must drop it
// with its memory and let the new blank show there.
TEST(PictureTest, ResetForgetsEveryCell)
{
    TPicture picture(5, 5);
    picture.Set(9, 9, A);
    picture.Reset(2, 3, C(0));
    EXPECT_EQ(picture.Cols(), 2);
    EXPECT_EQ(picture.Rows(), 3);
    EXPECT_EQ(picture.Blank(), C(0));
    EXPECT_EQ(picture.At(9, 9), C(0));
    EXPECT_EQ(picture.Bytes(), 0u);
}

TEST(PictureTest, AssignTakesTheCellsAndKeepsTheListener)
{
    TPicture picture(5, 5);
    std::vector<TGridRect> told;
    picture.OnChanged = [&](const TGridRect& rect) { told.push_back(rect); };
    TPicture other(7, 2, C(0));
    other.Set(7, 2, A);
    picture.Assign(std::move(other));
    EXPECT_EQ(picture.Cols(), 7);
    EXPECT_EQ(picture.Rows(), 2);
    EXPECT_EQ(picture.At(7, 2), A);
    EXPECT_EQ(picture.At(1, 1), C(0));
    // One call for the whole range up to the limits, not for 7 x 2: the blank changed too, so
    // cells outside the new size may also read differently.
    EXPECT_EQ(told, (std::vector<TGridRect>{{1, 1, 1000, 30000}}));
}

TEST(PictureTest, RowForWriteStoresARowAtFullSpeed)
{
    TPicture picture(3, 3);
    TCell* row = picture.RowForWrite(2, 4);
    // The pointer starts at column 1, so column c is row[c - 1] and this is column 4, one past the
    // width. The cells the request adds must already hold the blank, as (1, 2) shows below.
    row[3] = A;
    EXPECT_EQ(picture.StoredRow(2).size(), 4u);
    EXPECT_EQ(picture.StoredRow(1).size(), 0u);
    EXPECT_EQ(picture.StoredRow(0).size(), 0u);
    EXPECT_EQ(picture.StoredRow(9).size(), 0u);
    EXPECT_EQ(picture.At(4, 2), A);
    EXPECT_EQ(picture.At(1, 2), BlankCell);
    // A shorter request keeps what is stored.
    picture.RowForWrite(2, 1);
    EXPECT_EQ(picture.At(4, 2), A);
}

// Memory follows the cells written, never the size.
TEST(PictureTest, MemoryFollowsTheCellsWritten)
{
    TPicture picture(1000, 30000);
    picture.Set(1, 1, A);
    EXPECT_LE(picture.Bytes(), 64u);
    picture.Fill({1, 1, 100, 100}, A);
    EXPECT_GE(picture.Bytes(), 100u * 100 * sizeof(TCell));
    // Twice the cells plus 64 bytes for each of the 100 rows leaves room for spare capacity. With
    // a TCell of 8 bytes the bounds are 80000 and 166400.
    EXPECT_LE(picture.Bytes(), 100u * 100 * sizeof(TCell) * 2 + 100 * 64);
    EXPECT_LE(sizeof(TCell), 8u);
}

} // namespace
