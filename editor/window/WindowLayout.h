#pragma once

#include <QByteArray>
#include <QRect>

class QMainWindow;

// Keeps a main window's size, place and docks between runs (in the user's
// settings) and puts them back as they were at the first start on request.
// The docks are known by their object names.
class TWindowLayout {
public:
    explicit TWindowLayout(QMainWindow& window);

    // Notes the layout the window has now, before anything is restored: what
    // Reset() goes back to.
    void NoteDefault();
    // Restores the kept layout; false when none was kept or it was unreadable.
    // A window kept on a screen that is gone, or larger than the screens now,
    // is brought back onto the screen nearest to it.
    bool Restore();
    // Keeps the layout for the next run.
    void Save() const;
    // The docks as at the first start; the window takes `outerSize`
    // (frame included), centred on its screen, and nothing kept survives.
    void Reset(QSize outerSize);

    // A window frame moved and shrunk to stand inside `available`.
    static QRect FittedInside(QRect frame, const QRect& available);

private:
    // Moves the window onto the screen nearest to it when it is not on one.
    void KeepOnScreen();

    QMainWindow& FWindow;
    QByteArray FDefaultState;
};
