// What the grid paints again after a cursor move: only the cells whose look
// changed, never the whole view.
#include "GridTestSupport.h"

#include <vector>

namespace {

struct TMoveCase {
    const char* Name;
    TGridRect Before;  // the selection before the move (cursor at its bottom-right)
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    std::vector<TGridRect> Repainted; // the cells whose look changed
};

void PrintTo(const TMoveCase& c, std::ostream* os) { *os << c.Name; }

class GridRepaint : public TGridFixture, public ::testing::WithParamInterface<TMoveCase> {
protected:
    QRegion CellsRegion(const std::vector<TGridRect>& rects) const
    {
        QRegion region;
        for (const TGridRect& rect : rects)
            for (int row = rect.Top; row <= rect.Bottom; ++row)
                for (int col = rect.Left; col <= rect.Right; ++col)
                    region += Grid.CellRect(col, row);
        return region;
    }
};

TEST_P(GridRepaint, RepaintsOnlyTheCellsThatChanged)
{
    const TMoveCase& c = GetParam();
    Grid.SetSelection(c.Before);
    QApplication::processEvents();
    TPaintSpy spy(View());
    QTest::keyClick(&Grid, c.Key, c.Modifiers);
    ASSERT_TRUE(WaitFor([&] { return !spy.Painted.isEmpty(); }));
    QApplication::processEvents();
    // Every changed cell is painted, and nothing outside the rectangles of
    // changed cells (the grid lines between them aside).
    const QRegion changed = CellsRegion(c.Repainted);
    EXPECT_EQ(spy.Painted.intersected(changed), changed);
    QRegion allowed;
    for (const TGridRect& rect : c.Repainted)
        allowed += CellsRegion({rect}).boundingRect();
    const QRect painted = spy.Painted.boundingRect();
    EXPECT_TRUE((spy.Painted - allowed).isEmpty())
        << "painted " << painted.x() << "," << painted.y() << " " << painted.width() << "x" << painted.height();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridRepaint,
    ::testing::Values(
        TMoveCase{"StepRight", {3, 3, 3, 3}, Qt::Key_Right, Qt::NoModifier, {{3, 3, 3, 3}, {4, 3, 4, 3}}},
        TMoveCase{"StepDown", {3, 3, 3, 3}, Qt::Key_Down, Qt::NoModifier, {{3, 3, 3, 3}, {3, 4, 3, 4}}},
        TMoveCase{"StepUp", {5, 5, 5, 5}, Qt::Key_Up, Qt::NoModifier, {{5, 5, 5, 5}, {5, 4, 5, 4}}},
        TMoveCase{"SelectionCollapses", {2, 2, 4, 4}, Qt::Key_Right, Qt::NoModifier, {{2, 2, 4, 4}, {5, 4, 5, 4}}},
        TMoveCase{"SelectionGrows", {2, 2, 2, 2}, Qt::Key_Right, Qt::ShiftModifier, {{2, 2, 2, 2}, {2, 2, 3, 2}}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
