#include "Dialogs.h"

#include "QtDialogs.h"

namespace {

TDialogs* Installed = nullptr;

} // namespace

TDialogs& Dialogs()
{
    if (Installed)
        return *Installed;
    // Made at first use, when the application object exists.
    static TQtDialogs real;
    return real;
}

void SetDialogs(TDialogs* dialogs) { Installed = dialogs; }

void ShowFailure(const QString& message)
{
    Dialogs().MessageDlg(message, TDialogs::TMsgKind::Error, {TDialogs::TMsgButton::Ok});
}
