/*
 * Lays out one button per extended colour and reports a click through OnPick with the colour's
 * number. The buttons are created once; Refresh only redraws their icons, and is to be called
 * again when the table of colours changes.
 */
#include "ColorChart.h"

#include "Images.h"

#include <QGridLayout>
#include <QToolButton>

TColorChart::TColorChart(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setSpacing(1);
    grid->setContentsMargins(4, 2, 4, 2);
    for (int color = First; color <= Last; ++color) {
        auto* swatch = new QToolButton(this);
        swatch->setAutoRaise(true);
        swatch->setIconSize(QSize(16, 16));
        swatch->setToolTip(QString::number(color));
        swatch->setFocusPolicy(Qt::NoFocus);
        connect(swatch, &QToolButton::clicked, this, [this, color] {
            if (OnPick)
                OnPick(color);
        });
        // Colour 40 has index 24, which puts it in row 2, column 0, both counted from zero.
        const int index = color - First;
        grid->addWidget(swatch, index / Columns, index % Columns);
        FSwatches.push_back(swatch);
    }
    // Comes after the loop, because Swatch looks up buttons in FSwatches, which must already hold
    // all 83.
    Refresh();
}

QToolButton* TColorChart::Swatch(int color) const
{
    if (color < First || color > Last)
        return nullptr;
    return FSwatches[static_cast<std::size_t>(color - First)];
}

void TColorChart::Refresh()
{
    for (int color = First; color <= Last; ++color)
        Swatch(color)->setIcon(QIcon(ColorSwatch(color)));
}
