#pragma once

#include "HistoryStep.h"
#include "tools/CellRecord.h"

#include <QUndoCommand>

class TPicture;

// One use of a drawing tool as a step of the history. The tool has already
// written the picture when the step is made, so the first redo does nothing;
// afterwards undo and redo play the recorded cells back.
class TToolCommand : public QUndoCommand, public THistoryStep {
public:
    TToolCommand(TPicture& picture, const QString& caption, TCellRecord record);

    void undo() override;
    void redo() override;

    const TCellRecord& Record() const { return FRecord; }
    std::size_t Bytes() const override { return FRecord.Bytes(); }
    void Forget() override;
    bool Forgotten() const override { return FForgotten; }

private:
    TPicture& FPicture;
    TCellRecord FRecord;
    bool FApplied = true; // the tool wrote the cells before the step was made
    bool FForgotten = false;
};
