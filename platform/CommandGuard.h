#pragma once

#include "Dialogs.h"

#include <QString>

#include <exception>
#include <new>
#include <utility>

// Runs a command entered from a menu, button or key. A failure never crosses
// Qt's event loop: its message is shown in a message box and the program goes
// on with what the command had done so far.
template <class Command>
void RunGuarded(Command&& command)
{
    try {
        std::forward<Command>(command)();
    } catch (const std::bad_alloc&) {
        ShowFailure(QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        ShowFailure(QString::fromUtf8(e.what()));
    }
}
