#pragma once

#include <QToolButton>

// A tool button that holds a colour index (its "image index") and shows the
// matching colour swatch as its icon.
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
