#pragma once

#include "irc/IrcServer.h"
#include "irc/IrcConversation.h"
#include "irc/SendPace.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TIrcClient;
class TIrcSend;

// File > "Invia a IRC...": where to send (server, port, TLS, nick, channel
// and its key, a server password or a SASL account), the pace and "solo la
// selezione". "Invia" connects (or uses the connection of the last send),
// joins, lists the rows the server would cut and asks before sending them
// cut, then sends each row as one PRIVMSG with a progress bar and
// "Interrompi". The connection is closed (QUIT) when the dialog closes.
// Everything but passwords and the channel key is remembered in the
// settings file; passwords go to the system keychain when one answers.
class TIrcSendDialog : public QDialog {
    Q_OBJECT
public:
    // rows(selectionOnly): the rows to send, as a document holds them.
    using TRowSource = std::function<std::vector<std::string>(bool selectionOnly)>;

    explicit TIrcSendDialog(TRowSource rows, QWidget* parent = nullptr);
    ~TIrcSendDialog() override;

    // Whether a send is running.
    bool Sending() const;
    // The document whose rows the dialog sends is now `document`: the
    // outcome of a send of another one is cleared.
    void ShowFor(QObject* document);
    // The last outcome shown under the progress bar.
    QString Status() const;

    // Parts the tests fill in and press.
    QLineEdit* ServerEdit() const { return FServer; }
    QSpinBox* PortBox() const { return FPort; }
    QCheckBox* TlsBox() const { return FTls; }
    QLineEdit* NickEdit() const { return FNick; }
    QLineEdit* ChannelEdit() const { return FChannel; }
    QLineEdit* KeyEdit() const { return FKey; }
    QLineEdit* AccountEdit() const { return FAccount; }
    QLineEdit* PasswordEdit() const { return FPassword; }
    QSpinBox* PaceBox() const { return FPace; }
    QCheckBox* SelectionBox() const { return FSelection; }
    QPushButton* SendButton() const { return FSend; }
    QPushButton* StopButton() const { return FStop; }
    QProgressBar* ProgressBar() const { return FProgress; }

signals:
    // A send ended: done, stopped or failed (Status() says which).
    void SendEnded();

protected:
    void done(int result) override;

private:
    void Build();
    void LoadSettings();
    void SaveSettings() const;
    void Send();
    void StartRows();
    void Stop();
    void End(const QString& status, bool failed);
    void ShowSending(bool sending);
    TIrcServer ServerShown() const;
    TIrcLogin LoginShown(const QString& password) const;
    QString PasswordKey() const;
    // Asks before a connection without TLS, whose "No" is the default.
    bool PlainConnectionAgreed(const TIrcServer& server, bool withPassword) const;

    TRowSource FRows;
    QLineEdit* FServer = nullptr;
    QSpinBox* FPort = nullptr;
    QCheckBox* FTls = nullptr;
    QLineEdit* FNick = nullptr;
    QLineEdit* FChannel = nullptr;
    QLineEdit* FKey = nullptr;
    QLineEdit* FAccount = nullptr;
    QLineEdit* FPassword = nullptr;
    QSpinBox* FPace = nullptr;
    QCheckBox* FSelection = nullptr;
    QProgressBar* FProgress = nullptr;
    QLabel* FStatus = nullptr;
    QPushButton* FSend = nullptr;
    QPushButton* FStop = nullptr;

    std::unique_ptr<TIrcClient> FClient;
    std::unique_ptr<TIrcSend> FSending;
    // What the open connection was made with, to use it again only for the same.
    QString FConnectedWith;
    std::vector<std::string> FPendingRows;
    // A password typed for this send, to keep in the keychain once the server took it.
    QString FTypedPassword;
    // The document the outcome shown belongs to.
    QPointer<QObject> FShownFor;
};
