#include "ColorToolButton.h"

#include "Images.h"

TColorToolButton::TColorToolButton(QWidget* parent)
    : QToolButton(parent)
{
    SetImageIndex(0);
}

void TColorToolButton::SetImageIndex(int index)
{
    FImageIndex = index >= 0 && index <= 99 ? index : 0;
    setIcon(QIcon(ColorSwatch(FImageIndex)));
}
