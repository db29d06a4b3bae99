#pragma once

#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

// What the "Livelli" panel shows of one layer.
struct TLayerRow {
    QString Name;
    bool Visible = true;
    bool Locked = false;
};

// The layers' list: the top layer first, an eye and a lock beside each name.
// A row dragged to another place asks for the move (OnMoved); the list
// itself never reorders.
class TLayerTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit TLayerTree(QWidget* parent = nullptr);
    // Rows as the list shows them (0 = top) moved: from, to.
    std::function<void(int from, int to)> OnMoved;

protected:
    void dropEvent(QDropEvent* event) override;
};

// The "Livelli" panel: the document's layers and the buttons that change
// them. Indexes are the layers' own: 0 is the bottom layer. The window does
// the work; this only shows the layers and tells what was asked.
class TLayerList : public QWidget {
    Q_OBJECT

public:
    explicit TLayerList(QWidget* parent = nullptr);

    // Shows the layers (bottom first) with the active one current.
    void Show(const std::vector<TLayerRow>& layers, int active);
    // The layer of a list row, and back.
    int LayerOfRow(int row) const { return FCount - 1 - row; }
    int RowOfLayer(int layer) const { return FCount - 1 - layer; }

    std::function<void(int layer)> OnActivate;
    std::function<void(int layer, bool visible)> OnVisible;
    std::function<void(int layer, bool locked)> OnLocked;
    std::function<void(int layer)> OnRename; // a double click on the name
    std::function<void(int from, int to)> OnMove;

    TLayerTree* ListaLivelli = nullptr;
    QPushButton* BTAggiungi = nullptr;
    QPushButton* BTDuplica = nullptr;
    QPushButton* BTElimina = nullptr;
    QPushButton* BTSu = nullptr;
    QPushButton* BTGiu = nullptr;
    QPushButton* BTUnisci = nullptr;    // merge down
    QPushButton* BTAppiattisci = nullptr; // flatten

    // The list's columns.
    static constexpr int EyeColumn = 0;
    static constexpr int LockColumn = 1;
    static constexpr int NameColumn = 2;

private:
    // An empty row with the list's flags and tooltips.
    static QTreeWidgetItem* NewRow();

    int FCount = 0;
    bool FShowing = false;
};
