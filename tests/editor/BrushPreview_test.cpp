// The brush of "Inserisci" shows under the pointer what a click would stamp
// there, over the picture and not in it, until the pointer leaves the grid.
#include "EditorFixture.h"

#include <QAction>
#include <QSpinBox>
#include <QUndoStack>

#include <functional>
#include <string>
#include <vector>

namespace {

class BrushPreview : public EditorFixture {
public:
    using EditorFixture::ChooseInsertWithColours;
    using EditorFixture::Key;
    TFrmMain& Form() const { return *Frm; }
    TCell At(int col, int row) const { return Frm->FPicture->At(col, row); }

protected:
    // The pointer moves over the cell with no button held.
    void Hover(int col, int row)
    {
        const QPoint pos = CellCentre(col, row);
        QMouseEvent move(QEvent::MouseMove, pos, Grid()->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Grid()->viewport(), &move);
    }
    void Leave()
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Grid()->viewport(), &leave);
    }
    // The background colour each cell shows on screen.
    std::vector<QColor> Backgrounds(const std::vector<std::pair<int, int>>& cells) const
    {
        const QImage image = RenderGrid();
        std::vector<QColor> colours;
        for (const auto& [col, row] : cells)
            colours.push_back(CornerPixel(image, Grid()->CellRect(col, row)));
        return colours;
    }
    std::vector<QColor> Colours(const std::vector<int>& indexes) const
    {
        std::vector<QColor> colours;
        for (const int index : indexes)
            colours.push_back(Palette(index));
        return colours;
    }
};

struct TPreviewRow {
    const char* Name;
    std::function<void(BrushPreview&)> Choose;
    // With the pointer on (6, 5): the backgrounds of (5, 5), (6, 5), (7, 5), (6, 6).
    std::vector<int> Shown;
};

void PrintTo(const TPreviewRow& r, std::ostream* os) { *os << r.Name; }

class BrushPreviewCases : public BrushPreview, public ::testing::WithParamInterface<TPreviewRow> {};

TEST_P(BrushPreviewCases, ShowsWhatAClickWouldStampUntilThePointerLeaves)
{
    GetParam().Choose(*this);
    const std::vector<std::pair<int, int>> cells{{5, 5}, {6, 5}, {7, 5}, {6, 6}};
    const std::vector<QColor> plain = Backgrounds(cells);
    const TCell under = At(6, 5);

    Hover(6, 5);
    EXPECT_EQ(Backgrounds(cells), Colours(GetParam().Shown));
    EXPECT_EQ(At(6, 5), under) << "the picture is untouched";
    EXPECT_EQ(Frm->FUndoStack->count(), 0);

    Leave();
    EXPECT_EQ(Backgrounds(cells), plain);

    // A click stamps what was shown.
    Hover(6, 5);
    Click(6, 5);
    Leave();
    Grid()->SetCursor(1, 1); // the cursor's tint off the stamp
    EXPECT_EQ(Backgrounds(cells), Colours(GetParam().Shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrushPreviewCases,
    ::testing::Values(
        // Red "X" on yellow (8) in a brush of 2 x 2 carried by its top-left cell.
        TPreviewRow{"PlainBrush",
                    [](BrushPreview& t) {
                        t.ChooseInsertWithColours();
                        t.Form().SEPennelloL->setValue(2);
                        t.Form().SEPennelloA->setValue(2);
                    },
                    {0, 8, 8, 8}},
        // Cells on blue (2) and green (3), taken with "Usa come pennello";
        // the 2 x 1 brush is carried by its left cell.
        TPreviewRow{"BrushOfCells",
                    [](BrushPreview& t) {
                        t.Form().FCanvas->Set(2, 2, {U'a', 0, 2});
                        t.Form().FCanvas->Set(3, 2, {U'b', 0, 3});
                        t.Form().StringGrid1->SetSelection({2, 2, 3, 2});
                        t.Key(Qt::Key_B, Qt::ControlModifier);
                        t.Form().StringGrid1->SetCursor(1, 1);
                    },
                    {0, 2, 3, 0}},
        // The brush shows in a document shown later as in the first.
        TPreviewRow{"PlainBrushInANewTab",
                    [](BrushPreview& t) {
                        t.Key(Qt::Key_N, Qt::ControlModifier);
                        t.ChooseInsertWithColours();
                    },
                    {0, 8, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BrushPreview, NoPreviewUnderTheSelectTool)
{
    const std::vector<std::pair<int, int>> cells{{6, 5}};
    const std::vector<QColor> plain = Backgrounds(cells);
    Hover(6, 5);
    EXPECT_EQ(Backgrounds(cells), plain);
}

} // namespace
