#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The picture, version and author shown for two seconds at start. Its timer
// runs from creation and ends the modal showing by itself; nothing the user
// does closes it earlier.
class TFrmSplash : public QDialog {
    Q_OBJECT

public:
    explicit TFrmSplash(QWidget* parent = nullptr);

    QTimer* Timer;
    QLabel* Image1;
    QLabel* LblVer;
    QLabel* Label2;

public slots:
    // Escape, Alt+F4 and every other way of closing the window early end
    // here and are ignored: only the timer closes it.
    void reject() override {}

private:
    void FormCreate();
    void TimerTimer();
};
