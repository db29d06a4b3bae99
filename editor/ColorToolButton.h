#pragma once

#include <QToolButton>

// A tool button that holds a colour index (its "image index") and shows the
// matching colour swatch as its icon.
class TColorToolButton : public QToolButton {
    Q_OBJECT

public:
    explicit TColorToolButton(QWidget* parent = nullptr);

    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index); // a colour index 0..15

private:
    int FImageIndex = 0;
};
