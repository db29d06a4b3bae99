#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals that ask a program to end (SIGTERM, SIGHUP, SIGINT: a
// logout, a closed terminal, kill) into a Qt signal on the GUI thread, where
// the program can keep its work before it goes. One object at a time; the
// system's handling comes back when it is destroyed.
class TTerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TTerminationSignals(QObject* parent = nullptr);
    ~TTerminationSignals() override;

signals:
    void Received(int signalNumber);

private:
    void Drain();

    QSocketNotifier* FNotifier = nullptr;
};
