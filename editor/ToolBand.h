#pragma once

#include <QFrame>

class QLabel;

// One band of the tool column: a small titled frame with an image and a
// caption above the tool bar it carries.
class TToolBand : public QFrame {
    Q_OBJECT

public:
    TToolBand(const QString& caption, int imageIndex, QWidget* content, QWidget* parent = nullptr);

    QString Caption() const;
    int ImageIndex() const { return FImageIndex; }
    QWidget* Content() const { return FContent; }

private:
    QLabel* FCaption = nullptr;
    int FImageIndex = 0;
    QWidget* FContent = nullptr;
};
