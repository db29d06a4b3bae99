// File > "Invia a IRC...": the picture, or the selection, to an IRC channel.
#include "Main.h"

#include "irc/IrcSendDialog.h"
#include "Picture.h"
#include "StringGrid.h"
#include "irc/PictureRows.h"
#include "document/Document.h"

#include <QUndoGroup>
#include <QUndoStack>

void TFrmMain::InviaIrc1Click()
{
    if (!FIrcSendDialog) {
        FIrcSendDialog = new TIrcSendDialog(
            [this](bool selectionOnly) {
                return PictureRows(selectionOnly ? FPicture->Copy(StringGrid1->Selection()) : *FPicture);
            },
            this);
        // Every document has a history of its own, the shown one's active:
        // another active history is another document shown.
        connect(FUndoGroup, &QUndoGroup::activeStackChanged, FIrcSendDialog,
                [this] { FIrcSendDialog->ShowFor(FDocument); });
    }
    FIrcSendDialog->ShowFor(FDocument);
    FIrcSendDialog->show();
    FIrcSendDialog->raise();
    FIrcSendDialog->activateWindow();
}
