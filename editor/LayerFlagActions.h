#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;

// The "Livelli" menu's two check entries for the active layer: shown, and
// locked. They follow the active layer (Follow) and tell what the user asked
// for; the window makes each change one step of the history.
class TLayerFlagActions : public QObject {
    Q_OBJECT

public:
    explicit TLayerFlagActions(QMenu* menu);

    // The entries show the active layer's flags.
    void Follow(bool visible, bool locked);

    std::function<void(bool visible)> OnVisible;
    std::function<void(bool locked)> OnLocked;

    QAction* MostraLivello1 = nullptr;
    QAction* BloccaLivello1 = nullptr;
};
