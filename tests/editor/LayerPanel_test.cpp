// The "Livelli" panel clicked as the user clicks it: the check boxes of its
// rows hide and lock layers, one step each, however often they are clicked;
// and the "Livelli" menu's entries for the active layer.
#include "DocumentsFixture.h"

#include "LayerList.h"
#include "document/Document.h"

#include <QAction>
#include <QDockWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

// Where a row's check box lies, found as the list's own delegate finds it
// when it decides whether a click hit the box.
class TCheckBoxProbe : public QStyledItemDelegate {
public:
    QRect CheckBox(QAbstractItemView& view, const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = view.visualRect(index);
        option.widget = &view;
        initStyleOption(&option, index);
        return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    }
};

class LayerPanel : public TDocumentsFixture {
protected:
    void SetUp() override
    {
        TDocumentsFixture::SetUp();
        Form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    }

    TLayerStack& Stack() { return Form().Document().Layers(); }
    TLayerList& Panel() { return *Form().FLayerList; }
    QTreeWidget& List() { return *Panel().ListaLivelli; }
    int Steps() { return Form().FUndoStack->count(); }

    // A small picture of `count` layers, the top one active, the panel shown.
    void MakeLayers(int count)
    {
        SetDocSize(6, 3);
        for (int i = 1; i < count; ++i)
            Form().NuovoLivello1->trigger();
        ASSERT_EQ(Stack().Count(), count);
        ASSERT_TRUE(Form().DockLivelli->isVisible());
        QApplication::processEvents();
    }

    static bool Flag(const TLayer& layer, int column)
    {
        return column == TLayerList::EyeColumn ? layer.Visible : layer.Locked;
    }
    // What the panel's row of a layer shows in a check column.
    bool Shown(int layer, int column)
    {
        return List().topLevelItem(Panel().RowOfLayer(layer))->checkState(column) == Qt::Checked;
    }

    // A click of the mouse on the check box of a layer's row.
    void ClickCheckBox(int layer, int column)
    {
        const QModelIndex index = List().model()->index(Panel().RowOfLayer(layer), column);
        List().scrollTo(index);
        const QRect box = TCheckBoxProbe().CheckBox(List(), index);
        ASSERT_TRUE(List().viewport()->rect().contains(box.center()));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    }
};

struct TClickRun {
    const char* Name;
    int Layers;
    int Clicks;
};

class LayerPanelClicks : public LayerPanel, public ::testing::WithParamInterface<TClickRun> {};

TEST_P(LayerPanelClicks, EachClickOnACheckBoxIsOneStepThatThePanelShows)
{
    const TClickRun& run = GetParam();
    MakeLayers(run.Layers);
    const int start = Steps();
    for (int click = 0; click < run.Clicks; ++click) {
        // Every layer, both boxes, in an order that comes back to each row
        // with the other box and with the same one.
        const int layer = (click * 3 + click / run.Layers) % run.Layers;
        const int column = (click / 2) % 2 == 0 ? TLayerList::EyeColumn : TLayerList::LockColumn;
        const bool before = Flag(Stack().Layer(layer), column);
        ClickCheckBox(layer, column);
        ASSERT_EQ(Flag(Stack().Layer(layer), column), !before) << "click " << click;
        ASSERT_EQ(Steps(), start + click + 1) << "click " << click;
        for (int i = 0; i < run.Layers; ++i) {
            ASSERT_EQ(Shown(i, TLayerList::EyeColumn), Stack().Layer(i).Visible)
                << "click " << click;
            ASSERT_EQ(Shown(i, TLayerList::LockColumn), Stack().Layer(i).Locked)
                << "click " << click;
        }
    }
    // Every click undoes, back to visible and unlocked layers.
    for (int click = 0; click < run.Clicks; ++click)
        Form().Annulla1->trigger();
    for (int i = 0; i < run.Layers; ++i) {
        EXPECT_TRUE(Stack().Layer(i).Visible && Shown(i, TLayerList::EyeColumn)) << i;
        EXPECT_FALSE(Stack().Layer(i).Locked || Shown(i, TLayerList::LockColumn)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, LayerPanelClicks,
                         ::testing::Values(TClickRun{"ThreeLayers", 3, 12},
                                           TClickRun{"FiveLayersFortyClicks", 5, 40}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LayerPanel, AClickedCheckBoxKeepsTheListWhereItWasScrolled)
{
    MakeLayers(24);
    QScrollBar& bar = *List().verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0);
    bar.setValue(bar.maximum()); // the bottom layers in sight
    ClickCheckBox(0, TLayerList::LockColumn);
    EXPECT_TRUE(Stack().Layer(0).Locked);
    EXPECT_EQ(bar.value(), bar.maximum());
}

TEST_F(LayerPanel, TheMenuShowsHidesLocksAndUnlocksTheActiveLayerOneStepEach)
{
    MakeLayers(3);
    auto* shown = Form().findChild<QAction*>(QStringLiteral("MostraLivello1"));
    auto* locked = Form().findChild<QAction*>(QStringLiteral("BloccaLivello1"));
    ASSERT_TRUE(shown && locked);
    EXPECT_TRUE(shown->isCheckable() && shown->isChecked());
    EXPECT_TRUE(locked->isCheckable() && !locked->isChecked());
    const int start = Steps();

    Choose(shown);
    EXPECT_FALSE(Stack().Layer(2).Visible);
    EXPECT_FALSE(Shown(2, TLayerList::EyeColumn));
    EXPECT_EQ(Steps(), start + 1);
    EXPECT_EQ(Form().FUndoStack->undoText(), "Nascondi livello");
    Choose(locked);
    EXPECT_TRUE(Stack().Layer(2).Locked);
    EXPECT_TRUE(Shown(2, TLayerList::LockColumn));
    EXPECT_EQ(Steps(), start + 2);
    EXPECT_EQ(Form().FUndoStack->undoText(), "Blocca livello");
    EXPECT_FALSE(shown->isChecked());
    EXPECT_TRUE(locked->isChecked());

    // The entries follow the active layer.
    List().setCurrentItem(List().topLevelItem(Panel().RowOfLayer(1)));
    ASSERT_EQ(Stack().Active(), 1);
    EXPECT_TRUE(shown->isChecked());
    EXPECT_FALSE(locked->isChecked());
    List().setCurrentItem(List().topLevelItem(Panel().RowOfLayer(2)));

    Form().Annulla1->trigger();
    Form().Annulla1->trigger();
    EXPECT_TRUE(Stack().Layer(2).Visible);
    EXPECT_FALSE(Stack().Layer(2).Locked);
    EXPECT_TRUE(shown->isChecked());
    EXPECT_FALSE(locked->isChecked());
}

} // namespace
