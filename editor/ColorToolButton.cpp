#include "ColorToolButton.h"

#include "Images.h"

TColorToolButton::TColorToolButton(QWidget* parent)
    : QToolButton(parent)
{
    SetImageIndex(0);
}

void TColorToolButton::SetImageIndex(int index)
{
    FImageIndex = index & 15;
    setIcon(QIcon(ColorSwatch(FImageIndex)));
}
