/*
 * Asks for a colour to replace, its replacement and the part of the cell concerned. Both colour
 * boxes come from one builder that stores each colour number as item data, and the getters read
 * that data back from the current choice. Where the replacement applies is only shown as a label:
 * the caller decides it and does the replacing.
 */
#include "ReplaceColorDialog.h"

#include "Cell.h"
#include "ColorMap.h"
#include "Images.h"

#include <QComboBox>
#include <QStyle>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

TReplaceColorDialog::TReplaceColorDialog(std::uint8_t from, std::uint8_t to, bool selection, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sostituisci colore"));
    auto* form = new QFormLayout;
    CBDa = ColorBox(from);
    CBCon = ColorBox(to);
    CBParte = new QComboBox;
    CBParte->addItems({QStringLiteral("Carattere e sfondo"), QStringLiteral("Solo carattere"),
                       QStringLiteral("Solo sfondo")});
    form->addRow(QStringLiteral("Sostituisci:"), CBDa);
    form->addRow(QStringLiteral("Con:"), CBCon);
    form->addRow(QStringLiteral("Come colore del:"), CBParte);
    form->addRow(QStringLiteral("Dove:"),
                 new QLabel(selection ? QStringLiteral("nella selezione") : QStringLiteral("in tutto il disegno")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

// Entry n stands at index n, from 0 to DefaultColor, so a colour number is also the index to
// select.
QComboBox* TReplaceColorDialog::ColorBox(std::uint8_t color)
{
    auto* box = new QComboBox;
    for (int n = 0; n <= DefaultColor; ++n) {
        const QString name = n < 16 ? QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(IRCColorNames[n]))
                             : n == DefaultColor ? QStringLiteral("Predefinito (99)")
                                                 : QString::number(n);
        box->addItem(QIcon(ColorSwatch(n)), name, n);
    }
    // A number above the last entry selects the default colour: 120 becomes 99, while 4 stays 4.
    box->setCurrentIndex(std::min<int>(color, DefaultColor));
    // The list, as wide as the box, shows every name whole beside its
    // scroll bar ("15 Grigio Chiaro").
    box->setMinimumWidth(box->sizeHint().width() + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return box;
}

std::uint8_t TReplaceColorDialog::From() const
{
    return static_cast<std::uint8_t>(CBDa->currentData().toInt());
}

std::uint8_t TReplaceColorDialog::To() const
{
    return static_cast<std::uint8_t>(CBCon->currentData().toInt());
}

EColorPart TReplaceColorDialog::Part() const
{
    // The cases follow the order of the texts added in the constructor, so the two must change
    // together; index 0 falls to the default case.
    switch (CBParte->currentIndex()) {
    case 1:
        return EColorPart::Font;
    case 2:
        return EColorPart::Back;
    default:
        return EColorPart::Both;
    }
}
