// The menu items that show the About, tips and update windows.
#include "Main.h"

void TFrmMain::SetAuxWindows(TFrmAbout* about, TFrmUpdate* update, TFrmHint* hint)
{
    FFrmAbout = about;
    FFrmUpdate = update;
    FFrmHint = hint;
}

void TFrmMain::Info1Click() {}

void TFrmMain::Suggerimento1Click() {}

void TFrmMain::Controllaaggiornamenti1Click() {}
