/*
 * Swaps the form's whole info between two copies. The old one is taken at construction, so the
 * form must still hold it then; pushing the command calls redo, which makes the change.
 */
#include "PictureInfoCommand.h"

#include "Main.h"

TPictureInfoCommand::TPictureInfoCommand(TFrmMain& form, TPictureInfo after)
    : QUndoCommand(QStringLiteral("Proprietà del disegno"))
    , FForm(form)
    , FBefore(form.PictureInfo())
    , FAfter(std::move(after))
{
}

void TPictureInfoCommand::undo()
{
    FForm.SetPictureInfo(FBefore);
}

void TPictureInfoCommand::redo()
{
    FForm.SetPictureInfo(FAfter);
}
