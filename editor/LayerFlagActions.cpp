/*
 * Adds two checkable entries to the given menu, which also owns this object, and passes the user's
 * clicks to OnVisible and OnLocked, while Follow sets the checks from outside.
 */
#include "LayerFlagActions.h"

#include <QAction>
#include <QMenu>

TLayerFlagActions::TLayerFlagActions(QMenu* menu) : QObject(menu)
{
    MostraLivello1 = menu->addAction(QStringLiteral("&Mostra livello"));
    BloccaLivello1 = menu->addAction(QStringLiteral("&Blocca livello"));
    MostraLivello1->setObjectName(QStringLiteral("MostraLivello1"));
    BloccaLivello1->setObjectName(QStringLiteral("BloccaLivello1"));
    for (QAction* action : {MostraLivello1, BloccaLivello1})
        action->setCheckable(true);
    // Triggered, not toggled: only the user's choice asks for a change, not
    // Follow setting the checks.
    connect(MostraLivello1, &QAction::triggered, this, [this](bool on) {
        // Qt has flipped the check before this runs, so the entry shows the state asked for until
        // the next Follow.
        if (OnVisible)
            OnVisible(on);
    });
    connect(BloccaLivello1, &QAction::triggered, this, [this](bool on) {
        if (OnLocked)
            OnLocked(on);
    });
}

void TLayerFlagActions::Follow(bool visible, bool locked)
{
    MostraLivello1->setChecked(visible);
    BloccaLivello1->setChecked(locked);
}
