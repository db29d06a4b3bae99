#pragma once

#include "StringGrid.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;

// "Immagine di riferimento": the image traced over and how it shows. Every
// change applies at once (OnChanged); the panel stays open beside the window.
class TTracingPanel : public QDialog {
    Q_OBJECT

public:
    explicit TTracingPanel(QWidget* parent = nullptr);

    // Shows the settings of a document's image (its file in `path`).
    void Show(const TStringGrid::TTracing& tracing, const QString& path);
    // The settings as the controls give them, with the image shown last.
    TStringGrid::TTracing Tracing() const;

    std::function<void(const TStringGrid::TTracing& tracing)> OnChanged;
    std::function<void()> OnChoose; // "Scegli immagine..."
    std::function<void()> OnRemove; // "Rimuovi"

    QLabel* LBFile = nullptr;
    QSlider* TBOpacita = nullptr;     // 0..100 %
    QDoubleSpinBox* SEScala = nullptr; // percent of the picture's width
    QDoubleSpinBox* SEX = nullptr;     // offset in columns
    QDoubleSpinBox* SEY = nullptr;     // offset in rows
    QCheckBox* CBMostra = nullptr;
    QPushButton* BTScegli = nullptr;
    QPushButton* BTRimuovi = nullptr;

private:
    void Changed();
    TStringGrid::TTracing FTracing;
    bool FShowing = false; // the controls are being set from a document
};
