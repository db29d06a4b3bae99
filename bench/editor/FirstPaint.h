#pragma once

#include <QObject>

class QWidget;

// Quits the application right after the first paint of a widget, and reports
// on standard output the time since the process started and the peak memory.
class TFirstPaint : public QObject {
    Q_OBJECT

public:
    TFirstPaint(QWidget* watched, const char* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const char* FLabel;
    bool FDone = false;
};
