/*
 * Gives the file actions their shortcuts, pairing the platform's standard keys with one usual
 * combination each.
 */
#include "StandardKeys.h"

#include "Main.h"

#include <QAction>

QList<QKeySequence> StandardShortcuts(QKeySequence::StandardKey key, const QKeySequence& usual)
{
    // The platform's keys stay first, as Qt takes the first of an action's shortcuts as the
    // primary one, and the usual key is not added twice.
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (!keys.contains(usual))
        keys.append(usual);
    return keys;
}

void AssignFileShortcuts(TFrmMain& form)
{
    const struct {
        QAction* Action;
        QKeySequence::StandardKey Key;
        QKeySequence Usual;
    } commands[] = {
        {form.Nuovo1, QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {form.Apri1, QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {form.Salva1, QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {form.Salvaconnome1, QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {form.Esci1, QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    // The form's actions must exist by now, since each is dereferenced.
    for (const auto& command : commands)
        command.Action->setShortcuts(StandardShortcuts(command.Key, command.Usual));
}
