#pragma once

#include <QToolButton>

class QPainter;

// A tool button that holds a colour index (its "image index") and shows the
// matching colour swatch as its icon, with the colour's number on it; the
// number is also the button's text.
class TColorToolButton : public QToolButton {
    Q_OBJECT

public:
    explicit TColorToolButton(QWidget* parent = nullptr);

    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index); // a colour number 0..98, or 99 for the default
    // Draws the swatch again, in the table of colours in use.
    void Refresh() { SetImageIndex(FImageIndex); }

private:
    int FImageIndex = 0;
};

// A colour's swatch with its number written on it, black or white as reads
// best on the colour.
void DrawNumberedSwatch(QPainter& painter, const QRect& rect, int colorIndex);
