// The grid's context menu: cut, copy, paste, clear, fill and phrase insertion.
#include "Main.h"

void TFrmMain::PMModSelezionePopup() {}

void TFrmMain::Copia1Click() {}

void TFrmMain::Taglia1Click() {}

void TFrmMain::Incolla1Click() {}

void TFrmMain::PMCancellaClick() {}

void TFrmMain::Riempi1Click() {}

void TFrmMain::Frase1Click() {}
