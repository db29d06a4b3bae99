#pragma once

#include <QObject>

class QAction;
class QDockWidget;
class TCharPalette;
struct TEditorContext;

// The "Caratteri" panel beside the tool bands: groups of characters for
// pictures and the recent ones (remembered between runs), and the keys
// that step through those (Alt+PgUp, Alt+PgDown). A click makes a character
// current; every character made current comes first among the recent ones.
class TCharPalettePart : public QObject {
    Q_OBJECT

public:
    explicit TCharPalettePart(TEditorContext& context);

    TCharPalette& Palette() const { return *FCharPalette; }
    QDockWidget* Dock() const { return DockCaratteri; }
    // Makes the recent character `steps` places on current.
    void StepRecentChar(int steps);

private:
    // Keeps the recent characters in the user's settings.
    void SaveRecentChars();

    TEditorContext& FContext;
    TCharPalette* FCharPalette = nullptr;
    QDockWidget* DockCaratteri = nullptr;
    QAction* RecentePrecedente1 = nullptr; // Alt+PgUp: the recent character before
    QAction* RecenteSuccessivo1 = nullptr; // Alt+PgDown: the one after
    bool FSteppingRecent = false; // a step through the recent characters keeps their order
};
