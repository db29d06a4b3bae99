/*
 * Wraps a panel in a dock widget parented to the window.
 */
#include "PanelDock.h"

#include <QDockWidget>
#include <QMainWindow>

QDockWidget* AddPanelDock(QMainWindow& window, const QString& title, QWidget* panel)
{
    auto* dock = new QDockWidget(title, &window);
    // Qt matches saved docks by object name, so a changed title loses the kept place.
    dock->setObjectName(QStringLiteral("Dock") + title);
    dock->setWidget(panel);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    return dock;
}
