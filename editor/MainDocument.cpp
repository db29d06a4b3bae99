// The "File" menu: new, open, save, save as, exit, and the question asked
// before the window closes.
#include "Main.h"

void TFrmMain::Nuovo1Click() {}

void TFrmMain::Apri1Click() {}

void TFrmMain::Salva1Click() {}

void TFrmMain::Salvaconnome1Click() {}

void TFrmMain::Esci1Click() {}

bool TFrmMain::ConfirmDiscard()
{
    return false;
}

bool TFrmMain::ChooseSaveFile()
{
    return false;
}

void TFrmMain::FormCloseQuery(bool& canClose)
{
    (void)canClose;
}
