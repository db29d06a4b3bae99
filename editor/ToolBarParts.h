#pragma once

#include <QIcon>
#include <QString>

class QSpinBox;
class QToolBar;
class QToolButton;

// A fixed tool bar of 16 x 16 images.
QToolBar* NewToolBar();
// A tool button that never takes the keyboard.
QToolButton* NewToolButton();
// A check button of a tool bar; captions identify tools even when only the image shows.
QToolButton* AddCheckButton(QToolBar* bar, const QString& caption, const QString& hint, const QIcon& icon);
// A spin of 1..maximum whose value is stepped, never typed.
QSpinBox* AddSizeSpin(QToolBar* bar, int value, int maximum);
