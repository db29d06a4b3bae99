// The marching outline of a picture's selection: its dashes step while a
// block is selected, each step repaints the outline's edges alone, and no
// timer runs without a block.
#include "GridTestSupport.h"
#include "SelectionLook.h"

#include <functional>
#include <string>

namespace {

class SelectionAnts : public TGridFixture {
protected:
    void SetUp() override
    {
        Grid.OnCellColours = [](int, int) { return TCellColours{qRgb(0, 0, 128), qRgb(255, 255, 0)}; };
        TGridFixture::SetUp();
    }
    // The outline's one-pixel edges around the cells of the rectangle.
    QRegion Edges(const TGridRect& rect) const
    {
        const QRect block = Grid.CellRect(rect.Left, rect.Top).united(Grid.CellRect(rect.Right, rect.Bottom));
        return QRegion(block) - QRegion(block.adjusted(1, 1, -1, -1));
    }
    // Waits (events flowing) for the dashes to take their next step.
    bool NextStep()
    {
        const int offset = Grid.AntsOffset();
        return WaitFor([&] { return Grid.AntsOffset() != offset; });
    }
};

TEST_F(SelectionAnts, TheDashesMarchWhileABlockIsSelected)
{
    EXPECT_FALSE(Grid.AntsMarching());
    Grid.SetSelection({2, 2, 5, 4});
    EXPECT_TRUE(Grid.AntsMarching());
    const int first = Grid.AntsOffset();
    ASSERT_TRUE(NextStep());
    EXPECT_EQ(Grid.AntsOffset(), (first + 1) % SelectionLook::DashPeriod);
}

TEST_F(SelectionAnts, AStepRepaintsOnlyTheOutline)
{
    const TGridRect block{3, 2, 7, 6};
    Grid.SetSelection(block);
    ASSERT_TRUE(NextStep()); // the selection's own repaint is over
    QApplication::processEvents();
    TPaintSpy spy(View());
    ASSERT_TRUE(NextStep());
    ASSERT_TRUE(WaitFor([&] { return !spy.Painted.isEmpty(); }));
    EXPECT_TRUE((spy.Painted - Edges(block)).isEmpty());
    EXPECT_FALSE(spy.Painted.intersects(Grid.CellRect(5, 4)));
}

struct TStopCase {
    const char* Name;
    std::function<void(TStringGrid&)> Act;
};

void PrintTo(const TStopCase& c, std::ostream* os) { *os << c.Name; }

class AntsStop : public SelectionAnts, public ::testing::WithParamInterface<TStopCase> {};

TEST_P(AntsStop, NoTimerRunsWithoutABlockShown)
{
    Grid.SetSelection({2, 2, 5, 4});
    ASSERT_TRUE(Grid.AntsMarching());
    GetParam().Act(Grid);
    EXPECT_FALSE(Grid.AntsMarching());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AntsStop,
    ::testing::Values(TStopCase{"OneCellSelected", [](TStringGrid& grid) { grid.SetSelection({3, 3, 3, 3}); }},
                      TStopCase{"CursorMoved", [](TStringGrid& grid) { grid.SetCursor(9, 9); }},
                      TStopCase{"GridHidden", [](TStringGrid& grid) { grid.hide(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SelectionAnts, APlainGridHasNoMarchingOutline)
{
    Grid.OnCellColours = nullptr;
    Grid.SetSelection({2, 2, 5, 4});
    EXPECT_FALSE(Grid.AntsMarching());
}

} // namespace
