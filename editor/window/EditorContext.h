#pragma once

#include <QString>

#include <functional>

class QMainWindow;
class QMenu;
class TCurrentChar;
class TDocumentManager;
class TStringGrid;

// The menus of the window's menu bar and the grid's context menu, made
// by the window before any part fills them.
struct TEditorMenus {
    QMenu* File = nullptr;
    QMenu* Edit = nullptr;    // "Modifica"
    QMenu* View = nullptr;    // "Visualizza"
    QMenu* Layers = nullptr;  // "Livelli"
    QMenu* Options = nullptr; // "Opzioni"
    QMenu* Tools = nullptr;
    QMenu* Help = nullptr;
    QMenu* GridPopup = nullptr; // the grid's context menu
};

// What the parts of the editor share, given to each part at its making.
// A part reaches the documents, the grid that shows the shown one and the
// window's places through this, never through the window's own class.
struct TEditorContext {
    // The parent of the parts' dialogs, docks and panels.
    QMainWindow& Window;
    TDocumentManager& Documents;
    TStringGrid& Grid;
    // The character painting writes.
    TCurrentChar& Char;
    TEditorMenus Menus;
    // Shows a passing note in the status bar until the cursor moves.
    std::function<void(const QString& note)> ShowNote;
};
