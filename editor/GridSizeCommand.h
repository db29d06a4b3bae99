#pragma once

#include "CellsCommand.h"

class QSpinBox;

// A change of the grid's width or height through its size control. A cursor
// pulled back into a narrower grid paints its cell as part of the step.
class TGridSizeCommand : public TCellsCommand {
public:
    TGridSizeCommand(TFrmMain& form, const QString& caption, QSpinBox* control, int from, int to);

protected:
    void Apply() override;
    void Replay(bool forward) override;

private:
    QSpinBox* FControl;
    int FFrom;
    int FTo;
};
