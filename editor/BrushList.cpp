/*
 * Builds the brush panel: a label for the brush in use, the list of brushes and four buttons below
 * it.
 */
#include "BrushList.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TBrushList::TBrushList(QWidget* parent)
    : QWidget(parent)
{
    // The layout belongs to the panel, and the widgets added to it become the panel's children, so
    // they are deleted with it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    LBCorrente = new QLabel(QStringLiteral("Pennello semplice"));
    LBCorrente->setWordWrap(true);
    column->addWidget(LBCorrente);
    ListaPennelli = new QListWidget;
    // Neither the list nor the buttons take the focus, so a click here leaves the keyboard where
    // it was.
    ListaPennelli->setFocusPolicy(Qt::NoFocus);
    ListaPennelli->setToolTip(QStringLiteral("Clic su un pennello per usarlo con Inserisci"));
    // The stretch of 1 gives the list the spare height.
    column->addWidget(ListaPennelli, 1);
    auto* buttons = new QGridLayout;
    BTAggiungi = new QPushButton(QStringLiteral("Aggiungi"));
    BTAggiungi->setToolTip(QStringLiteral("Aggiunge il pennello in uso all'elenco (Ctrl+B fa della selezione il pennello)"));
    BTRinomina = new QPushButton(QStringLiteral("Rinomina"));
    BTElimina = new QPushButton(QStringLiteral("Elimina"));
    BTSemplice = new QPushButton(QStringLiteral("Semplice"));
    BTSemplice->setToolTip(QStringLiteral("Torna al pennello semplice del carattere e dei colori correnti"));
    int i = 0;
    for (QPushButton* button : {BTAggiungi, BTRinomina, BTElimina, BTSemplice}) {
        button->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(button, i, 0); // one column: the panel stays narrow
        ++i;
    }
    column->addLayout(buttons);
}
