// The character menu of TBChar: letters, digits and the symbol groups of "chars.in".
#include "Main.h"

#include <QAction>

void TFrmMain::BuildCharMenus() {}

void TFrmMain::CharItemClick(QAction* sender)
{
    (void)sender;
}
