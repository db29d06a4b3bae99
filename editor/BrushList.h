#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;
class QLabel;

// The "Pennelli" panel: the kept brushes by name, the buttons that add the
// current brush, rename and delete the chosen one, and the way back to the
// plain brush. The window does the work; this only holds the widgets.
class TBrushList : public QWidget {
    Q_OBJECT

public:
    explicit TBrushList(QWidget* parent = nullptr);

    QListWidget* ListaPennelli = nullptr;
    QLabel* LBCorrente = nullptr; // the current brush: its size, or "Pennello semplice"
    QPushButton* BTAggiungi = nullptr;
    QPushButton* BTRinomina = nullptr;
    QPushButton* BTElimina = nullptr;
    QPushButton* BTSemplice = nullptr;
};
