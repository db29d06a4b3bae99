/*
 * Sends rows by the clock: SendDue writes what is due and sets the timer for the next row, then
 * asks for the answer that ends the send. FDone lets only one ending through.
 */
#include "irc/IrcSend.h"

#include "irc/IrcClient.h"
#include "irc/IrcFailureText.h"

TIrcSend::TIrcSend(TIrcClient& client, std::vector<std::string> texts, TSendPace pace, QObject* parent)
    : QObject(parent), FClient(&client), FTexts(std::move(texts)), FPace(pace)
{
    FTimer.setSingleShot(true);
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TIrcSend::SendDue);
    connect(&client, &TIrcClient::Failed, this, [this](const QString& message) {
        if (FDone)
            return;
        FDone = true;
        FTimer.stop();
        emit Failed(message + QStringLiteral("\nInvio interrotto dopo %1 di %2.").arg(RowCount(FSent)).arg(Total()));
    });
    connect(&client, &TIrcClient::Caught, this, [this] {
        // An answer counts only once the last row has gone.
        if (!FDone && FSent == Total()) {
            FDone = true;
            emit Finished();
        }
    });
}

void TIrcSend::Start()
{
    FClock.start();
    SendDue();
}

void TIrcSend::Stop()
{
    FDone = true;
    FTimer.stop();
}

void TIrcSend::SendDue()
{
    if (FDone || !FClient)
        return;
    const qint64 now = FClock.elapsed();
    // Due times run from Start(), so a late timer sends several rows at once and the delay does
    // not add up.
    while (FSent < Total() && FPace.SendTimeMs(FSent) <= now) {
        FClient->Send(FClient->Conversation().Privmsg(FTexts[static_cast<std::size_t>(FSent)]));
        ++FSent;
    }
    emit Progress(FSent, Total());
    // The next row is due after now, so the wait is positive.
    if (FSent < Total())
        FTimer.start(static_cast<int>(FPace.SendTimeMs(FSent) - now));
    else
        FClient->CatchUp();
}
