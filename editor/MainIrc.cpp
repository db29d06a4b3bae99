// File > "Invia a IRC...": the picture, or the selection, to an IRC channel.
#include "Main.h"

#include "irc/IrcSendDialog.h"
#include "Picture.h"
#include "StringGrid.h"
#include "irc/PictureRows.h"

void TFrmMain::InviaIrc1Click()
{
    if (!FIrcSendDialog) {
        FIrcSendDialog = new TIrcSendDialog(
            [this](bool selectionOnly) {
                return PictureRows(selectionOnly ? FPicture->Copy(StringGrid1->Selection()) : *FPicture);
            },
            this);
    }
    FIrcSendDialog->show();
    FIrcSendDialog->raise();
    FIrcSendDialog->activateWindow();
}
