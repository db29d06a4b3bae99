#pragma once

#include <QObject>

class QAction;
class QMenu;
struct TEditorContext;

// The character menu of the character button: letters, digits and the
// symbol groups of "chars.in". An entry makes its own symbol the current
// character, whatever its caption shows.
class TCharMenuPart : public QObject {
    Q_OBJECT

public:
    explicit TCharMenuPart(TEditorContext& context);

    // The menu the character button opens.
    QMenu* PMCaratteri() const { return FPMCaratteri; }
    QMenu* PMCarAlfMa() const { return FPMCarAlfMa; }
    QMenu* PMCarAlfMi() const { return FPMCarAlfMi; }
    QMenu* PMCarNum() const { return FPMCarNum; }
    QMenu* PmCarSim() const { return FPmCarSim; }

    void CharItemClick(QAction* sender);

private:
    // Fills the menus from "chars.in", read once.
    void BuildCharMenus();

    TEditorContext& FContext;
    QMenu* FPMCaratteri = nullptr;
    QMenu* FAlfabetico1 = nullptr;
    QMenu* FPMCarAlfMa = nullptr;
    QMenu* FPMCarAlfMi = nullptr;
    QMenu* FPMCarNum = nullptr;
    QMenu* FPmCarSim = nullptr;
};
