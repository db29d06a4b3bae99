// The menu items that show the About, tips and update windows.
#include "Main.h"

#include "Hint.h"
#include "Info.h"
#include "Update.h"

// Keeps the pointers to the auxiliary windows for the menu handlers, which test them first, so a
// command whose window is null does nothing instead of dereferencing it.
void TFrmMain::SetAuxWindows(TFrmAbout* about, TFrmUpdate* update, TFrmHint* hint)
{
    FFrmAbout = about;
    FFrmUpdate = update;
    FFrmHint = hint;
}

void TFrmMain::Info1Click()
{
    if (FFrmAbout)
        FFrmAbout->ShowModalWithMarquee();
}

void TFrmMain::Suggerimento1Click()
{
    if (!FFrmHint)
        return;
    FFrmHint->show();
    FFrmHint->raise();
    FFrmHint->activateWindow();
}

void TFrmMain::Controllaaggiornamenti1Click()
{
    if (FFrmUpdate)
        FFrmUpdate->ShowAndRaise();
}
