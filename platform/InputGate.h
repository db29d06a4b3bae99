#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// While it exists, user input (keys, mouse, wheel, touch, drops, closing a
// window) reaches only one widget and its children, and the modal dialogs it
// opens meanwhile; everything else the user does is dropped, not queued, so
// nothing runs later by surprise. Other events (painting, timers, network)
// go on as usual.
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

    QPointer<QWidget> FOpenTo;
};
