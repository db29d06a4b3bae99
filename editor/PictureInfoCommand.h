#pragma once

#include "formats/PictureInfo.h"

#include <QUndoCommand>

class TFrmMain;

// A change of the picture's title, author or group ("Proprietà del
// disegno"): one step of the history, undone like any other.
class TPictureInfoCommand : public QUndoCommand {
public:
    TPictureInfoCommand(TFrmMain& form, TPictureInfo after);

    void undo() override;
    void redo() override;

private:
    TFrmMain& FForm;
    TPictureInfo FBefore;
    TPictureInfo FAfter;
};
