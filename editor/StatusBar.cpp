/*
 * Lays out a row of text or owner-painted panels and works out how wide each may be. A panel
 * starts from its design width, grows to hold the texts given to FitTexts, and is then fixed or,
 * when it elides, may range from half that width to all of it. The size hints pass that range to
 * the layout, and painting shortens the text to the room the panel really got. A stretch at the
 * end of the row takes the spare room until a panel is made flexible.
 */
#include "StatusBar.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

TStatusPanel::TStatusPanel(const QString& text, int width, Qt::Alignment alignment, bool bevel,
                           bool ownerDraw, QWidget* parent)
    : QLabel(text, parent)
    , FOwnerDraw(ownerDraw)
    , FDesignWidth(width)
{
    setFixedWidth(width);
    setAlignment(alignment | Qt::AlignVCenter);
    setFrameShape(bevel ? QFrame::Panel : QFrame::NoFrame);
    setFrameShadow(QFrame::Sunken);
    if (!ownerDraw)
        setContentsMargins(1, 0, 1, 0);
}

void TStatusPanel::FitTexts(const QStringList& texts)
{
    FFitTexts = texts;
    UpdateWidth();
}

bool TStatusPanel::Fits(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text) <= contentsRect().width();
}

void TStatusPanel::SetFlexible()
{
    FFlexible = true;
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The room comes from the stretch after the last panel, which otherwise
    // takes all of it.
    if (auto* row = parentWidget() ? qobject_cast<QBoxLayout*>(parentWidget()->layout()) : nullptr) {
        // This needs the panel to be in the bar already: without a parent that has a box layout,
        // only its own limits and policy change.
        row->setStretchFactor(this, 1);
        row->setStretch(row->count() - 1, 0);
    }
}

void TStatusPanel::SetElideMode(Qt::TextElideMode mode)
{
    FElide = mode;
    UpdateWidth();
    update();
}

QSize TStatusPanel::sizeHint() const
{
    // An eliding panel asks for its width whatever its text.
    if (FElide == Qt::ElideNone)
        return QLabel::sizeHint();
    // UpdateWidth keeps the full wanted width as the maximum, so it serves as the hint here, and
    // the minimum serves below.
    return {maximumWidth(), QLabel::sizeHint().height()};
}

QSize TStatusPanel::minimumSizeHint() const
{
    if (FElide == Qt::ElideNone)
        return QLabel::minimumSizeHint();
    return {minimumWidth(), QLabel::minimumSizeHint().height()};
}

QString TStatusPanel::ShownText() const
{
    if (FElide == Qt::ElideNone || OwnerDraw())
        return text();
    return fontMetrics().elidedText(text(), FElide, contentsRect().width());
}

bool TStatusPanel::event(QEvent* event)
{
    // The tooltip is asked for when it is about to show, so it always
    // carries the text the panel has then.
    if (event->type() == QEvent::ToolTip && FElide != Qt::ElideNone) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (text().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text(), this);
        // The event counts as handled even for an empty text, so QLabel does not process it as
        // well.
        return true;
    }
    return QLabel::event(event);
}

void TStatusPanel::UpdateWidth()
{
    // SetFlexible has lifted the limits, and setting them again here would undo that.
    if (FFlexible)
        return;
    // Frame and margins, and one pixel spare on each side.
    const int chrome = width() - contentsRect().width() + 2;
    int width = FDesignWidth;
    // With a design width of 50, a chrome of 6 and texts 40 and 60 pixels wide, the result is 66.
    for (const QString& text : FFitTexts)
        width = std::max(width, fontMetrics().horizontalAdvance(text) + chrome);
    if (FElide == Qt::ElideNone) {
        setFixedWidth(width);
    } else {
        // A width of 67 lets the panel shrink to 33.
        setMinimumWidth(width / 2);
        setMaximumWidth(width);
        updateGeometry();
    }
}

void TStatusPanel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateWidth();
}

void TStatusPanel::paintEvent(QPaintEvent* event)
{
    // QLabel would draw the whole text, so an eliding panel has to draw its frame and shortened
    // text itself.
    if (!FOwnerDraw && FElide == Qt::ElideNone) {
        QLabel::paintEvent(event);
        return;
    }
    if (!FOwnerDraw) {
        QPainter painter(this);
        drawFrame(&painter);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(contentsRect(), static_cast<int>(alignment()), ShownText());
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
    // The bar is the parent and owns the panel; FPanels only points to it.
    auto* panel = new TStatusPanel(text, width, alignment, bevel, ownerDraw, this);
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Goes in before the closing stretch, which must stay the last item because SetFlexible looks
    // for it there.
    row->insertWidget(row->count() - 1, panel);
    FPanels.push_back(panel);
    return panel;
}

void TStatusBar::Repaint()
{
    for (TStatusPanel* panel : FPanels)
        panel->update();
}
