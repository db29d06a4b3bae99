// The drawing tools keep the tool chosen and the band's toggles when the
// layers change under them or another tab comes forward: what is drawn next
// still follows the buttons as they show.
#include "EditorFixture.h"

#include "LayerList.h"
#include "Pixels.h"
#include "document/Document.h"
#include "drawtools/ToolDriver.h"

#include <QAction>
#include <QTreeWidget>

#include <functional>

namespace {

class ToolsAcross;

// A toggle of the band (or the brush size), the tool it is tried with, and
// what a use of that tool shows when the toggle holds.
struct TToggleCase {
    const char* Name;
    std::function<void(ToolsAcross&)> SetUp; // turns the toggle on and chooses the tool
    std::function<void(ToolsAcross&)> Draw;
    // Given what shows and the active layer's own cells.
    std::function<bool(const TPicture& shown, const TPicture& layer)> Follows;
};

void PrintTo(const TToggleCase& toggle, std::ostream* os)
{
    *os << toggle.Name;
}

enum class EChange { LayerAdded, ActiveLayerChanged, TabSwitched };

class ToolsAcross : public EditorFixture,
                    public testing::WithParamInterface<std::tuple<TToggleCase, EChange>> {
public:
    QPoint Upper(int col, int row) const
    {
        return Grid()->CellRect(col, row).topLeft() + QPoint(2, 2);
    }
    void DragPoints(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        MoveHeld(to);
        QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }
    void DragCells(std::pair<int, int> from, std::pair<int, int> to)
    {
        DragPoints(CellCentre(from.first, from.second), CellCentre(to.first, to.second));
    }
    using EditorFixture::Click;
    using EditorFixture::Key;
    TFrmMain& Form() { return *Frm; }
};

const TToggleCase ToggleCases[] = {
    {"Pieno",
     [](ToolsAcross& t) {
         t.Key(Qt::Key_P, Qt::AltModifier);
         t.Key(Qt::Key_F7); // Rettangolo
     },
     [](ToolsAcross& t) {
         t.DragCells({2, 2}, {6, 5});
     },
     // Filled: the inside too.
     [](const TPicture& p, const TPicture&) {
         return p.At(4, 3).Char == U'X' && p.At(2, 2).Char == U'X';
     }},
    {"Pixel",
     [](ToolsAcross& t) {
         t.Key(Qt::Key_F4);
         t.Key(Qt::Key_F6); // Linea
     },
     [](ToolsAcross& t) { t.DragPoints(t.Upper(2, 2), t.Upper(5, 2)); },
     // Half cells in the font colour, never whole cells. A new layer's
     // transparent cells hold no pixels to set: nothing is drawn there.
     [](const TPicture& p, const TPicture& layer) {
         if (IsTransparent(layer.At(3, 2)))
             return p.At(3, 2).Char != U'X';
         const std::optional<TPixelPair> pixels = CellPixels(p.At(3, 2));
         return pixels && pixels->Upper == 4 && pixels->Lower != 4;
     }},
    {"SpecchioX",
     [](ToolsAcross& t) {
         t.Key(Qt::Key_X, Qt::AltModifier);
         t.Key(Qt::Key_F6);
     },
     [](ToolsAcross& t) {
         t.DragCells({2, 2}, {4, 2});
     },
     // The picture is 20 columns wide: column 2 mirrors onto 19.
     [](const TPicture& p, const TPicture&) {
         return p.At(2, 2).Char == U'X' && p.At(19, 2).Char == U'X';
     }},
    {"SpecchioY",
     [](ToolsAcross& t) {
         t.Key(Qt::Key_Y, Qt::AltModifier);
         t.Key(Qt::Key_F6);
     },
     [](ToolsAcross& t) {
         t.DragCells({2, 2}, {4, 2});
     },
     // 15 rows: row 2 mirrors onto 14.
     [](const TPicture& p, const TPicture&) {
         return p.At(2, 2).Char == U'X' && p.At(2, 14).Char == U'X';
     }},
    {"Pennello",
     [](ToolsAcross& t) {
         t.Form().SEPennelloL->setValue(3);
         t.Form().SEPennelloA->setValue(2);
         QTest::mouseClick(t.Form().TBEdit, Qt::LeftButton);
     },
     [](ToolsAcross& t) { t.Click(5, 5); },
     // A 3 x 2 block from the cell left of the one entered.
     [](const TPicture& p, const TPicture&) {
         return p.At(4, 5).Char == U'X' && p.At(6, 6).Char == U'X';
     }},
};

TEST_P(ToolsAcross, DrawingFollowsTheToggleAfterTheChange)
{
    const auto& [toggle, change] = GetParam();
    if (change == EChange::ActiveLayerChanged)
        Frm->NuovoLivello1->trigger(); // a layer above the background, active
    SetFontColor(4);
    SetBackColor(8);
    Type(QChar(u'X'));
    toggle.SetUp(*this);
    const TToolKind* chosen = Frm->FTools->Chosen();

    switch (change) {
    case EChange::LayerAdded:
        Frm->NuovoLivello1->trigger();
        break;
    case EChange::ActiveLayerChanged: {
        // The background layer chosen in the panel.
        QTreeWidget& list = *Frm->FLayerList->ListaLivelli;
        list.setCurrentItem(list.topLevelItem(Frm->FLayerList->RowOfLayer(0)));
        ASSERT_EQ(Frm->Document().Layers().Active(), 0);
        break;
    }
    case EChange::TabSwitched:
        Frm->NewDocumentTab();
        Frm->SchedaPrecedente1->trigger();
        ASSERT_EQ(Frm->DocumentIndex(&Frm->Document()), 0);
        break;
    }

    // The tool and the modes stay as their buttons show them.
    EXPECT_EQ(Frm->FTools->Chosen(), chosen);
    EXPECT_EQ(Frm->FTools->PixelMode(), Frm->TBPixel->isChecked());
    toggle.Draw(*this);
    EXPECT_TRUE(toggle.Follows(*Frm->FPicture, *Frm->FCanvas));
}

std::string CaseName(const testing::TestParamInfo<std::tuple<TToggleCase, EChange>>& info)
{
    static const char* const changes[] = {"LayerAdded", "ActiveLayerChanged", "TabSwitched"};
    return std::string(std::get<0>(info.param).Name) + "_" +
           changes[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Table, ToolsAcross,
                         testing::Combine(testing::ValuesIn(ToggleCases),
                                          testing::Values(EChange::LayerAdded,
                                                          EChange::ActiveLayerChanged,
                                                          EChange::TabSwitched)),
                         CaseName);

} // namespace
