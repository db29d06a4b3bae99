#pragma once

#include "tools/ColorReplace.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QLabel;

// "Sostituisci colore": which colour to replace, by which, and whether as
// font colour, background colour or both. The caller says where (the
// selection or the whole picture), which the dialog shows.
class TReplaceColorDialog : public QDialog {
    Q_OBJECT

public:
    TReplaceColorDialog(std::uint8_t from, std::uint8_t to, bool selection, QWidget* parent = nullptr);

    std::uint8_t From() const;
    std::uint8_t To() const;
    EColorPart Part() const;

    QComboBox* CBDa = nullptr;    // the colour replaced
    QComboBox* CBCon = nullptr;   // the colour written
    QComboBox* CBParte = nullptr; // font, background or both

private:
    static QComboBox* ColorBox(std::uint8_t color);
};
