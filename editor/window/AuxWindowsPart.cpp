/*
 * Fills three menus with one entry each and routes a click to the handler that brings up the
 * matching window. The menus in the context must exist before construction. The windows arrive
 * separately through SetWindows, and an entry whose window is null does nothing when clicked.
 */
#include "AuxWindowsPart.h"

#include "CommandGuard.h"
#include "EditorContext.h"
#include "Hint.h"
#include "Info.h"
#include "Update.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

TAuxWindowsPart::TAuxWindowsPart(TEditorContext& context)
    : QObject(&context.Window)
{
    // `action` is a reference to the member, so the member receives the pointer the menu returns.
    // `handler` is copied into the connection because clicks come after the constructor has ended.
    const auto add = [this](QMenu* menu, QAction*& action, const QString& caption, const char* name,
                            void (TAuxWindowsPart::*handler)()) {
        action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
    };
    add(context.Menus.Options, Suggerimento1, QStringLiteral("&Visualizza Suggerimenti"), "Suggerimento1",
        &TAuxWindowsPart::Suggerimento1Click);
    add(context.Menus.Tools, Controllaaggiornamenti1, QStringLiteral("&Aggiornamenti"), "Controllaaggiornamenti1",
        &TAuxWindowsPart::Controllaaggiornamenti1Click);
    add(context.Menus.Help, Info1, QStringLiteral("&Info"), "Info1", &TAuxWindowsPart::Info1Click);
}

void TAuxWindowsPart::SetWindows(TFrmAbout* about, TFrmUpdate* update, TFrmHint* hint)
{
    FFrmAbout = about;
    FFrmUpdate = update;
    FFrmHint = hint;
}

void TAuxWindowsPart::Info1Click()
{
    if (FFrmAbout)
        FFrmAbout->ShowModalWithMarquee();
}

void TAuxWindowsPart::Suggerimento1Click()
{
    if (!FFrmHint)
        return;
    // show() does nothing for a window already open behind others, hence the raise and the
    // activation.
    FFrmHint->show();
    FFrmHint->raise();
    FFrmHint->activateWindow();
}

void TAuxWindowsPart::Controllaaggiornamenti1Click()
{
    if (FFrmUpdate)
        FFrmUpdate->ShowAndRaise();
}
