#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// While it exists, user input (keys, mouse, wheel, touch, drops, closing a
// window) reaches only one widget and its children, and the modal dialogs it
// opens meanwhile; everything else the user does is dropped, not queued, so
// nothing runs later by surprise. Other events (painting, timers, network)
// go on as usual. The open widget's window is kept in front of the others.
class TUserInputGate : public QObject {
public:
    explicit TUserInputGate(QWidget* openTo);
    ~TUserInputGate() override;
    TUserInputGate(const TUserInputGate&) = delete;
    TUserInputGate& operator=(const TUserInputGate&) = delete;

    static bool IsUserInput(const QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Admits(QObject* receiver) const;
    void KeepOpenWindowInFront(QObject* activated);

    QPointer<QWidget> FOpenTo;
};
