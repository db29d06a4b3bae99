/*
 * Plays a tool use's recorded cells back and forth on the picture until Forget empties the record.
 */
#include "drawtools/ToolCommand.h"

#include "Picture.h"

#include <utility>

TToolCommand::TToolCommand(TPicture& picture, const QString& caption, TCellRecord record)
    : FPicture(picture)
    , FRecord(std::move(record))
{
    setText(caption);
}

void TToolCommand::redo()
{
    // QUndoStack::push calls redo at once; this swallows that one call.
    if (std::exchange(FApplied, false))
        return;
    FRecord.Redo(FPicture);
}

void TToolCommand::undo()
{
    FRecord.Undo(FPicture);
}

void TToolCommand::Forget()
{
    FRecord = TCellRecord();
    FForgotten = true;
}
