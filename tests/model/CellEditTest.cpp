#include "CellEdit.h"

#include "ColorMap.h"
#include "TableGrid.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using TCell = std::pair<std::string, int>; // text and colour pair

// A 6 x 4 picture: cell (c, r) holds a letter and the pair c * 16 + r; row 4 is empty.
class CellEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 6; ++c) {
                Grid.Cells[{c, r}] = std::string(1, char('a' + c + r));
                Colors.SetPair(c, r, static_cast<unsigned char>(c * 16 + r));
            }
    }

    std::map<std::pair<int, int>, TCell> Picture() const
    {
        std::map<std::pair<int, int>, TCell> cells;
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 8; ++c)
                cells[{c, r}] = {Grid.Cell(c, r), Colors.GetPair(c, r)};
        return cells;
    }

    // Records the edit that writes the cells of rect (text and pair) as given.
    TCellEdit Record(const TGridRect& watched, const std::vector<std::pair<std::pair<int, int>, TCell>>& writes)
    {
        TCellEdit edit;
        edit.Watch(Grid, Colors, watched);
        for (const auto& [at, cell] : writes) {
            Grid.SetCell(at.first, at.second, cell.first);
            Colors.SetPair(at.first, at.second, static_cast<unsigned char>(cell.second));
        }
        edit.Finish(Grid, Colors);
        return edit;
    }

    TTableGrid Grid;
    TIRCColorMap Colors{6, 4};
};

struct TEditCase {
    const char* Name;
    TGridRect Watched;
    std::vector<std::pair<std::pair<int, int>, TCell>> Writes;
    std::size_t Changed;
};

void PrintTo(const TEditCase& c, std::ostream* os) { *os << c.Name; }

class CellEditCases : public CellEditTest, public testing::WithParamInterface<TEditCase> {};

TEST_P(CellEditCases, UndoGivesTheCellsBackAndRedoTheChange)
{
    const TEditCase& p = GetParam();
    const auto before = Picture();
    const TCellEdit edit = Record(p.Watched, p.Writes);
    const auto after = Picture();
    EXPECT_EQ(edit.Count(), p.Changed);

    edit.Undo(Grid, Colors);
    EXPECT_EQ(Picture(), before);
    edit.Redo(Grid, Colors);
    EXPECT_EQ(Picture(), after);
    edit.Undo(Grid, Colors);
    EXPECT_EQ(Picture(), before);
}

const TEditCase EditCases[] = {
    {"TextOnly", {2, 2, 2, 2}, {{{2, 2}, {"Z", 2 * 16 + 2}}}, 1},
    {"PairOnly", {2, 2, 2, 2}, {{{2, 2}, {"e", 0x4F}}}, 1},
    {"SameValuesChangeNothing", {1, 1, 3, 3}, {{{2, 2}, {"e", 2 * 16 + 2}}}, 0},
    {"EmptiedCell", {1, 1, 1, 1}, {{{1, 1}, {"", 16}}}, 1},
    {"EmptyCellWritten", {2, 4, 2, 4}, {{{2, 4}, {"Q", 0x12}}}, 1},
    {"BeyondTheMap", {8, 6, 8, 6}, {{{8, 6}, {"W", 0x34}}}, 1},
    {"LongerText", {3, 1, 3, 1}, {{{3, 1}, {"\xE2\x96\x88", 0x21}}}, 1},
    {"OnlyWrittenCellsOfABlock",
     {1, 1, 6, 4},
     {{{1, 1}, {"x", 0x11}}, {{6, 4}, {"y", 0x22}}, {{3, 2}, {"f", 3 * 16 + 2}}},
     2},
};

INSTANTIATE_TEST_SUITE_P(Table, CellEditCases, testing::ValuesIn(EditCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CellEditTest, ACellWatchedTwiceKeepsItsFirstState)
{
    const auto before = Picture();
    TCellEdit edit;
    edit.Watch(Grid, Colors, 2, 2);
    Grid.SetCell(2, 2, "1");
    edit.Watch(Grid, Colors, 2, 2);
    Grid.SetCell(2, 2, "2");
    edit.Finish(Grid, Colors);
    EXPECT_EQ(edit.Count(), 1u);
    edit.Undo(Grid, Colors);
    EXPECT_EQ(Picture(), before);
}

TEST_F(CellEditTest, AppendedEditsUndoAsOne)
{
    const auto before = Picture();
    TCellEdit first = Record({1, 1, 2, 1}, {{{1, 1}, {"p", 0x31}}, {{2, 1}, {"q", 0x32}}});
    const TCellEdit second = Record({2, 1, 3, 1}, {{{2, 1}, {"r", 0x33}}, {{3, 1}, {"s", 0x34}}});
    const auto after = Picture();
    first.Append(second);
    EXPECT_EQ(first.Count(), 3u);
    EXPECT_TRUE(first.Changes(2, 1));
    EXPECT_FALSE(first.Changes(4, 1));

    first.Undo(Grid, Colors);
    EXPECT_EQ(Picture(), before);
    first.Redo(Grid, Colors);
    EXPECT_EQ(Picture(), after);
}

// A full 100 x 100 fill keeps a few bytes per cell, whatever was watched.
TEST(CellEditMemory, AStepHoldsOnlyWhatItChanged)
{
    TTableGrid grid;
    TIRCColorMap colors(100, 100);
    TCellEdit full;
    full.Watch(grid, colors, {1, 1, 100, 100});
    for (int r = 1; r <= 100; ++r)
        for (int c = 1; c <= 100; ++c)
            grid.SetCell(c, r, "#");
    full.Finish(grid, colors);
    EXPECT_EQ(full.Count(), 10000u);
    EXPECT_LE(full.Bytes(), 10000u * 32);

    TCellEdit none;
    none.Watch(grid, colors, {1, 1, 100, 100});
    none.Finish(grid, colors);
    EXPECT_EQ(none.Count(), 0u);
    EXPECT_LE(none.Bytes(), 64u);
}

} // namespace
