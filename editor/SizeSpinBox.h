#pragma once

#include <QSpinBox>

// A width or height box of the tool bands. A click gives it the keyboard:
// typed digits and the arrow keys change its number, Enter takes a typed
// number and Esc drops it, and both give the keyboard back to the grid. A
// typed number counts when Enter is pressed or the box loses the keyboard,
// never digit by digit.
//
// Each press of an arrow (a mouse press on the box's buttons, a key press that
// is not the key's auto-repeat, a wheel notch) has a number of its own; the
// steps made while it is held share it, so that the editor can make them one
// step of the history.
class TSizeSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit TSizeSpinBox(QWidget* parent = nullptr);

    // The widget that gets the keyboard back on Enter and Esc.
    void SetHome(QWidget* home) { FHome = home; }
    // The number of the press whose step is being made; 0 while the value
    // changes otherwise (a typed number, a value set by the program).
    int StepPress() const { return FStepping ? FPress : 0; }

    void stepBy(int steps) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void GiveBackKeyboard();

    QWidget* FHome = nullptr;
    int FPress = 0;
    bool FStepping = false;
};
