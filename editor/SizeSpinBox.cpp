#include "SizeSpinBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

TSizeSpinBox::TSizeSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    // Only a click on the number brings the keyboard here: the arrows step
    // without it, and Tab keeps to the grid.
    setFocusPolicy(Qt::NoFocus);
    setKeyboardTracking(false);
    lineEdit()->installEventFilter(this);
}

bool TSizeSpinBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        setFocus(Qt::MouseFocusReason);
    return QSpinBox::eventFilter(watched, event);
}

void TSizeSpinBox::stepBy(int steps)
{
    const QScopedValueRollback<bool> stepping(FStepping, true);
    QSpinBox::stepBy(steps);
}

void TSizeSpinBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        interpretText();
        GiveBackKeyboard();
        event->accept();
        return;
    case Qt::Key_Escape:
        // The typed number is dropped before the box loses the keyboard,
        // which would otherwise take it.
        lineEdit()->setText(textFromValue(value()));
        GiveBackKeyboard();
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!event->isAutoRepeat())
            ++FPress;
        break;
    default:
        break;
    }
    QSpinBox::keyPressEvent(event);
}

void TSizeSpinBox::mousePressEvent(QMouseEvent* event)
{
    // A press on an arrow steps at once and then repeats while held.
    ++FPress;
    QSpinBox::mousePressEvent(event);
}

void TSizeSpinBox::wheelEvent(QWheelEvent* event)
{
    ++FPress;
    QSpinBox::wheelEvent(event);
}

void TSizeSpinBox::GiveBackKeyboard()
{
    if (FHome)
        FHome->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}
