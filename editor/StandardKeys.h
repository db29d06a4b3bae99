#pragma once

#include <QKeySequence>
#include <QList>

class TFrmMain;

// The platform's keys for a standard command, with `usual` added when the
// platform has none or others (Ctrl+Shift+S and Ctrl+Q are not standard
// everywhere, but people press them everywhere).
QList<QKeySequence> StandardShortcuts(QKeySequence::StandardKey key, const QKeySequence& usual);

// Nuovo, Apri, Salva, Salva con nome and Esci get their standard keys.
// None of them is a key of the grid: those are arrows, page and home keys
// (also with Ctrl or Shift), Escape, Insert, Delete, F2, F3, F5, Shift+F10
// and typed characters, none with Ctrl and a letter.
void AssignFileShortcuts(TFrmMain& form);
