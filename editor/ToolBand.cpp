/*
 * Builds a framed band with an image and a caption on top and the given widget beneath.
 */
#include "ToolBand.h"

#include "Images.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TToolBand::TToolBand(const QString& caption, int imageIndex, QWidget* content, QWidget* parent)
    : QFrame(parent)
    , FImageIndex(imageIndex)
    , FContent(content)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);

    auto* image = new QLabel(this);
    image->setPixmap(ToolImage(imageIndex));
    image->setFixedSize(16, 16);
    FCaption = new QLabel(caption, this);

    auto* title = new QHBoxLayout;
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(4);
    title->addWidget(image);
    // The caption has the stretch, so spare width goes to it and the image stays at the left.
    title->addWidget(FCaption, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 2, 3, 2);
    column->setSpacing(1);
    column->addLayout(title);
    // From here the band owns the content, and Qt deletes it along with the band.
    content->setParent(this);
    column->addWidget(content);
}

QString TToolBand::Caption() const
{
    return FCaption->text();
}
