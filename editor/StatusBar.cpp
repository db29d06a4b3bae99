#include "StatusBar.h"

#include <QHBoxLayout>
#include <QPainter>

TStatusPanel::TStatusPanel(const QString& text, int width, Qt::Alignment alignment, bool bevel,
                           bool ownerDraw, QWidget* parent)
    : QLabel(text, parent)
    , FOwnerDraw(ownerDraw)
{
    setFixedWidth(width);
    setAlignment(alignment | Qt::AlignVCenter);
    setFrameShape(bevel ? QFrame::Panel : QFrame::NoFrame);
    setFrameShadow(QFrame::Sunken);
    if (!ownerDraw)
        setContentsMargins(1, 0, 1, 0);
}

void TStatusPanel::paintEvent(QPaintEvent* event)
{
    if (!FOwnerDraw) {
        QLabel::paintEvent(event);
        return;
    }
    // The text only names the panel; the owner paints the inside of the bevel.
    QPainter painter(this);
    drawFrame(&painter);
    if (OnDrawPanel)
        OnDrawPanel(painter, this, contentsRect());
}

TStatusBar::TStatusBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(Height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(2);
    row->addStretch(1);
}

TStatusPanel* TStatusBar::AddPanel(const QString& text, int width, Qt::Alignment alignment,
                                   bool bevel, bool ownerDraw)
{
    auto* panel = new TStatusPanel(text, width, alignment, bevel, ownerDraw, this);
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->count() - 1, panel);
    FPanels.push_back(panel);
    return panel;
}

void TStatusBar::Repaint()
{
    for (TStatusPanel* panel : FPanels)
        panel->update();
}
