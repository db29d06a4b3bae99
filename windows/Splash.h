#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The picture, version and author shown for two seconds at start. Its timer
// runs from creation and ends the modal showing by itself.
class TFrmSplash : public QDialog {
    Q_OBJECT

public:
    explicit TFrmSplash(QWidget* parent = nullptr);

    QTimer* Timer;
    QLabel* Image1;
    QLabel* LblVer;
    QLabel* Label2;

private:
    void FormCreate();
    void TimerTimer();
};
