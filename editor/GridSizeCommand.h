#pragma once

#include "CellsCommand.h"

class QSpinBox;

// A change of the grid's width or height through its size control. A cursor
// pulled back into a narrower grid paints its cell as part of the step. The
// steps of one press of an arrow, held while it repeats, make one step.
class TGridSizeCommand : public TCellsCommand {
public:
    // press: the number of the arrow press that made the change, 0 for a
    // change of its own (a typed number).
    TGridSizeCommand(TFrmMain& form, const QString& caption, QSpinBox* control, int from, int to,
                     int press = 0);

    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void Apply() override;
    void Replay(bool forward) override;

private:
    static constexpr int Id = 2;

    QSpinBox* FControl;
    int FFrom;
    int FTo;
    int FPress;
};
