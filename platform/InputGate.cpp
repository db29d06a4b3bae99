#include "InputGate.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

TUserInputGate::TUserInputGate(QWidget* openTo) : FOpenTo(openTo)
{
    qApp->installEventFilter(this);
}

TUserInputGate::~TUserInputGate() { qApp->removeEventFilter(this); }

bool TUserInputGate::IsUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        // Closing by the window's close box or Alt+F4; the program's own
        // closing goes on.
        return event.spontaneous();
    default:
        return false;
    }
}

// The open widget and its children, a modal dialog it opened, and the native
// windows that carry their input.
bool TUserInputGate::Admits(QObject* receiver) const
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        return (FOpenTo && window == FOpenTo->window()->windowHandle()) ||
               (modal && window == modal->windowHandle());
    }
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return false;
    if (FOpenTo && (widget == FOpenTo || FOpenTo->isAncestorOf(widget)))
        return true;
    return modal && (widget == modal || modal->isAncestorOf(widget));
}

bool TUserInputGate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        KeepOpenWindowInFront(watched);
    if (!IsUserInput(*event))
        return false;
    return !Admits(watched);
}

// A click on another window lets the window system bring that one to the
// front; the open window comes back in front of it, so it stays reachable.
void TUserInputGate::KeepOpenWindowInFront(QObject* activated)
{
    auto* window = qobject_cast<QWidget*>(activated);
    if (!FOpenTo || !window || !window->isWindow() || Admits(window))
        return;
    QWidget* open = FOpenTo->window();
    QTimer::singleShot(0, open, [open] {
        open->raise();
        open->activateWindow();
    });
}
