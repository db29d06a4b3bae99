#pragma once

#include "formats/PictureInfo.h"

#include <QDialog>

class QLineEdit;

// "Proprietà del disegno": the picture's title, author and group, which an
// ANSI art file keeps in its SAUCE record, with what the record told beside
// them (date, width, iCE colour).
class TPictureInfoDialog : public QDialog {
public:
    explicit TPictureInfoDialog(const TPictureInfo& info, QWidget* parent = nullptr);

    // The info with the texts as edited.
    TPictureInfo Info() const;

    QLineEdit* Title = nullptr;
    QLineEdit* Author = nullptr;
    QLineEdit* Group = nullptr;

private:
    TPictureInfo FInfo;
};
