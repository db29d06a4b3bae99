// Parts of the tool bands: bars, buttons and size spins that leave the
// keyboard on the grid.
#include "ToolBarParts.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

QToolBar* NewToolBar()
{
    auto* bar = new QToolBar;
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    return bar;
}

// The keyboard stays on the grid: no tool button ever takes it.
QToolButton* NewToolButton()
{
    auto* button = new QToolButton;
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A check button of a tool bar; captions identify tools even when only the image shows.
QToolButton* AddCheckButton(QToolBar* bar, const QString& caption, const QString& hint,
                            const QIcon& icon)
{
    auto* button = NewToolButton();
    button->setCheckable(true);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->addWidget(button);
    return button;
}

QSpinBox* AddSizeSpin(QToolBar* bar, int value, int maximum)
{
    auto* spin = new QSpinBox;
    spin->setRange(1, maximum);
    spin->setSingleStep(1);
    spin->setValue(value);
    // The value is stepped, never typed; the arrows leave the keyboard on the grid.
    spin->setFocusPolicy(Qt::NoFocus);
    if (auto* edit = spin->findChild<QLineEdit*>()) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        // A stepped value is selected for typing over it, which never comes:
        // the selection shows as plain text.
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Highlight, colours.color(QPalette::Base));
        colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
        edit->setPalette(colours);
    }
    bar->addWidget(spin);
    return spin;
}

