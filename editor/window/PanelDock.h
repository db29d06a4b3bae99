#pragma once

#include <QString>

class QDockWidget;
class QMainWindow;
class QWidget;

// A panel docked at the window's left, closable, movable and floatable; its
// object name ("Dock" and the title) keeps its place between runs.
QDockWidget* AddPanelDock(QMainWindow& window, const QString& title, QWidget* panel);
