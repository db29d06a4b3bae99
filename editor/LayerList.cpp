/*
 * Shows layers as rows and turns clicks, checks, double clicks and drags into callbacks that carry
 * layer indexes. The tree reports a drop in rows; the panel converts rows to layers with
 * LayerOfRow, which relies on the count the last Show stored. No layer is changed here: the owner
 * does that and calls Show again, and FShowing keeps Show's own writes from coming back as
 * requests.
 */
#include "LayerList.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

TLayerTree::TLayerTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

void TLayerTree::dropEvent(QDropEvent* event)
{
    // The window moves the layer as a step of the history and shows the
    // list again; the tree's own move is not made.
    const QTreeWidgetItem* dragged = currentItem();
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // A drag that ends as a move makes Qt's view remove the dragged row; IgnoreAction prevents
    // that.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (!dragged || !OnMoved)
        return;
    const int from = indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(dragged));
    // A drop on the empty space below the rows counts as one on the last row: with 4 rows, to is
    // 3, the bottom layer.
    const int to = target ? indexOfTopLevelItem(target) : topLevelItemCount() - 1;
    if (from >= 0 && to >= 0 && from != to)
        OnMoved(from, to);
}

TLayerList::TLayerList(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    ListaLivelli = new TLayerTree;
    ListaLivelli->setColumnCount(3);
    ListaLivelli->setHeaderLabels({QStringLiteral("Vis."), QStringLiteral("Blocc."), QStringLiteral("Livello")});
    ListaLivelli->setRootIsDecorated(false);
    ListaLivelli->setFocusPolicy(Qt::NoFocus);
    ListaLivelli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaLivelli->header()->setStretchLastSection(true);
    ListaLivelli->header()->setSectionResizeMode(EyeColumn, QHeaderView::ResizeToContents);
    ListaLivelli->header()->setSectionResizeMode(LockColumn, QHeaderView::ResizeToContents);
    ListaLivelli->setToolTip(QStringLiteral("Doppio clic sul nome per rinominare; trascina per spostare"));
    column->addWidget(ListaLivelli, 1);

    auto* buttons = new QGridLayout;
    BTAggiungi = new QPushButton(QStringLiteral("Aggiungi"));
    BTDuplica = new QPushButton(QStringLiteral("Duplica"));
    BTElimina = new QPushButton(QStringLiteral("Elimina"));
    BTSu = new QPushButton(QStringLiteral("Su"));
    BTGiu = new QPushButton(QStringLiteral("Giù"));
    BTUnisci = new QPushButton(QStringLiteral("Unisci sotto"));
    BTAppiattisci = new QPushButton(QStringLiteral("Appiattisci"));
    int i = 0;
    for (QPushButton* button : {BTAggiungi, BTDuplica, BTElimina, BTSu, BTGiu, BTUnisci, BTAppiattisci}) {
        button->setFocusPolicy(Qt::NoFocus);
        // Two buttons to a row: BTGiu, with i = 4, lands in row 2, column 0.
        buttons->addWidget(button, i / 2, i % 2);
        ++i;
    }
    column->addLayout(buttons);

    connect(ListaLivelli, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Show can change the current row too, which is no choice of the user's; item is null when
        // no row is current.
        if (!FShowing && item && OnActivate)
            OnActivate(LayerOfRow(ListaLivelli->indexOfTopLevelItem(item)));
    });
    connect(ListaLivelli, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // itemChanged fires for the program's writes as well as the user's, so without this test
        // filling the rows would ask for changes.
        if (FShowing)
            return;
        const int layer = LayerOfRow(ListaLivelli->indexOfTopLevelItem(item));
        const bool on = item->checkState(column) == Qt::Checked;
        if (column == EyeColumn && OnVisible)
            OnVisible(layer, on);
        if (column == LockColumn && OnLocked)
            OnLocked(layer, on);
    });
    connect(ListaLivelli, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (column == NameColumn && OnRename)
            OnRename(LayerOfRow(ListaLivelli->indexOfTopLevelItem(item)));
    });
    ListaLivelli->OnMoved = [this](int from, int to) {
        // With 4 layers, a drag from row 0 to row 2 asks to move layer 3 to layer 1.
        if (OnMove)
            OnMove(LayerOfRow(from), LayerOfRow(to));
    };
}

void TLayerList::Show(const std::vector<TLayerRow>& layers, int active)
{
    // Puts the former value back on leaving, so a Show nested in another does not lift the outer
    // one's guard.
    const QScopedValueRollback<bool> showing(FShowing, true);
    // Set before the rows are touched, since LayerOfRow and RowOfLayer count from it: with 3
    // layers, row 0 is layer 2 and row 2 is layer 0.
    FCount = static_cast<int>(layers.size());
    // The rows are written where they stand, never made anew: Show runs also
    // from inside Qt's handling of a click on a row (a check box, a drop),
    // which goes on using that row once the change is made. The list keeps
    // its scroll position too.
    while (ListaLivelli->topLevelItemCount() > FCount)
        delete ListaLivelli->takeTopLevelItem(ListaLivelli->topLevelItemCount() - 1);
    while (ListaLivelli->topLevelItemCount() < FCount)
        ListaLivelli->addTopLevelItem(NewRow());
    for (int row = 0; row < FCount; ++row) {
        const TLayerRow& layer = layers[static_cast<std::size_t>(LayerOfRow(row))];
        QTreeWidgetItem* item = ListaLivelli->topLevelItem(row);
        item->setCheckState(EyeColumn, layer.Visible ? Qt::Checked : Qt::Unchecked);
        item->setCheckState(LockColumn, layer.Locked ? Qt::Checked : Qt::Unchecked);
        item->setText(NameColumn, layer.Name);
    }
    // An active index out of range leaves the current row to Qt.
    if (active >= 0 && active < FCount)
        ListaLivelli->setCurrentItem(ListaLivelli->topLevelItem(RowOfLayer(active)));
    BTElimina->setEnabled(FCount > 1);
    // Merging down needs a layer below, which the bottom one, 0, lacks.
    BTUnisci->setEnabled(active > 0);
    BTAppiattisci->setEnabled(FCount > 1);
    // Up means a higher index: with 3 layers, active 2 is the top one and can only go down.
    BTSu->setEnabled(active < FCount - 1);
    BTGiu->setEnabled(active > 0);
}

QTreeWidgetItem* TLayerList::NewRow()
{
    auto* item = new QTreeWidgetItem;
    // ItemIsEditable is left out, as renaming goes through OnRename. The check boxes appear once
    // Show gives their columns a state.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled |
                   Qt::ItemIsDropEnabled);
    item->setToolTip(EyeColumn, QStringLiteral("Visibile"));
    item->setToolTip(LockColumn, QStringLiteral("Bloccato"));
    return item;
}
