/*
 * Lets the user fill in a server, nick and channel and sends the picture's rows there, showing the
 * progress. Send checks the fields, takes the rows and either reuses the open connection or makes
 * a new one, whose Ready leads to StartRows. StartRows creates the TIrcSend, and sends, refusals
 * and failures finish in End, which puts the fields back and emits SendEnded. FClient may outlive
 * a send so that the next one can use it, while FSending exists only while rows are going out.
 */
#include "irc/IrcSendDialog.h"

#include "Dialogs.h"
#include "irc/IrcAddress.h"
#include "irc/IrcClient.h"
#include "irc/IrcFailureText.h"
#include "irc/IrcPasswords.h"
#include "irc/IrcSend.h"
#include "SettingsFile.h"
#include "UserSettings.h"
#include "irc/RelayRoom.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// What is remembered between sessions. The password and the channel key have no entry here, so
// neither reaches the settings file.
const QString ServerKey = QStringLiteral("IrcSend/Server");
const QString PortKey = QStringLiteral("IrcSend/Port");
const QString TlsKey = QStringLiteral("IrcSend/Tls");
const QString NickKey = QStringLiteral("IrcSend/Nick");
const QString ChannelKey = QStringLiteral("IrcSend/Channel");
const QString AccountKey = QStringLiteral("IrcSend/Account");
const QString PaceKey = QStringLiteral("IrcSend/PaceMs");
const QString SelectionKey = QStringLiteral("IrcSend/SelectionOnly");

QLineEdit* SecretEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    // Kept out of input methods' and the clipboard's reach as well.
    edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    return edit;
}

QString RowList(const std::vector<int>& rows)
{
    QStringList numbers;
    // Long lists are cut so the message stays readable: 42 rows give the first 30 numbers and then
    // "... (42 in tutto)".
    for (std::size_t i = 0; i < rows.size() && i < 30; ++i)
        numbers << QString::number(rows[i]);
    if (rows.size() > 30)
        numbers << QStringLiteral("... (%1 in tutto)").arg(rows.size());
    return numbers.join(QStringLiteral(", "));
}

} // namespace

TIrcSendDialog::TIrcSendDialog(TRowSource rows, QWidget* parent) : QDialog(parent), FRows(std::move(rows))
{
    setWindowTitle(QStringLiteral("Invia a IRC"));
    // Build() comes first because the other two calls work on the widgets it creates.
    Build();
    LoadSettings();
    ShowSending(false);
}

TIrcSendDialog::~TIrcSendDialog()
{
    // The send goes before the client it writes to, and before the goodbye, so closing the
    // connection is not reported as a failed send.
    FSending.reset();
    if (FClient)
        FClient->Close();
}

void TIrcSendDialog::Build()
{
    FServer = new QLineEdit(this);
    FPort = new QSpinBox(this);
    FPort->setRange(1, 65535);
    FPort->setValue(TIrcServer::TlsPort);
    FTls = new QCheckBox(QStringLiteral("TLS (connessione cifrata, certificato verificato)"), this);
    FTls->setChecked(true);
    connect(FTls, &QCheckBox::toggled, this, [this](bool tls) {
        // The port follows the TLS box only while it holds the other mode's default; a port chosen
        // by the user, such as 7000, stays.
        if (FPort->value() == (tls ? TIrcServer::PlainPort : TIrcServer::TlsPort))
            FPort->setValue(tls ? TIrcServer::TlsPort : TIrcServer::PlainPort);
    });
    FNick = new QLineEdit(this);
    FChannel = new QLineEdit(this);
    FChannel->setPlaceholderText(QStringLiteral("#canale"));
    FKey = SecretEdit(this);
    FAccount = new QLineEdit(this);
    FAccount->setPlaceholderText(QStringLiteral("vuoto: password del server"));
    FPassword = SecretEdit(this);
    FPassword->setPlaceholderText(QStringLiteral("dal portachiavi, se vi è conservata"));
    FPace = new QSpinBox(this);
    FPace->setRange(0, TSendPace::MaxIntervalMs);
    FPace->setSingleStep(100);
    FPace->setValue(TSendPace::DefaultIntervalMs);
    FPace->setSuffix(QStringLiteral(" ms"));
    FPace->setToolTip(QStringLiteral("Le prime %1 righe partono subito, poi una ogni intervallo.")
                          .arg(TSendPace::DefaultBurst));
    FSelection = new QCheckBox(QStringLiteral("Solo la selezione"), this);
    FProgress = new QProgressBar(this);
    FStatus = new QLabel(this);
    FStatus->setWordWrap(true);
    // The status can quote the server's words, which must not be read as markup.
    FStatus->setTextFormat(Qt::PlainText);
    FStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Server:"), FServer);
    form->addRow(QStringLiteral("Porta:"), FPort);
    form->addRow(QString(), FTls);
    form->addRow(QStringLiteral("Nick:"), FNick);
    form->addRow(QStringLiteral("Canale:"), FChannel);
    form->addRow(QStringLiteral("Chiave del canale:"), FKey);
    form->addRow(QStringLiteral("Account SASL:"), FAccount);
    form->addRow(QStringLiteral("Password:"), FPassword);
    form->addRow(QStringLiteral("Ritmo (ms per riga):"), FPace);
    form->addRow(QString(), FSelection);

    auto* buttons = new QDialogButtonBox(this);
    // The action role keeps the dialog open on a click; only "Chiudi" leads to reject() and from
    // there to done().
    FSend = buttons->addButton(QStringLiteral("Invia"), QDialogButtonBox::ActionRole);
    FStop = buttons->addButton(QStringLiteral("Interrompi"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QStringLiteral("Chiudi"), QDialogButtonBox::RejectRole);
    FSend->setDefault(true);
    connect(FSend, &QPushButton::clicked, this, &TIrcSendDialog::Send);
    connect(FStop, &QPushButton::clicked, this, &TIrcSendDialog::Stop);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(FProgress);
    layout->addWidget(FStatus);
    layout->addWidget(buttons);
}

void TIrcSendDialog::LoadSettings()
{
    const TSettingsFile settings(UserSettings::FileName());
    FServer->setText(settings.Value(ServerKey).toString());
    // Set before the port, because the toggled handler may change the port. In the other order a
    // saved port equal to the other mode's default would be replaced.
    FTls->setChecked(settings.Value(TlsKey, true).toBool());
    FPort->setValue(settings.Value(PortKey, FTls->isChecked() ? TIrcServer::TlsPort : TIrcServer::PlainPort).toInt());
    FNick->setText(settings.Value(NickKey).toString());
    FChannel->setText(settings.Value(ChannelKey).toString());
    FAccount->setText(settings.Value(AccountKey).toString());
    FPace->setValue(settings.Value(PaceKey, TSendPace::DefaultIntervalMs).toInt());
    FSelection->setChecked(settings.Value(SelectionKey, false).toBool());
}

// Called by Send() only once the fields have passed the checks and there are rows to send, so a
// mistyped nick or channel is not remembered.
void TIrcSendDialog::SaveSettings() const
{
    TSettingsFile settings(UserSettings::FileName());
    settings.SetValue(ServerKey, FServer->text().trimmed());
    settings.SetValue(PortKey, FPort->value());
    settings.SetValue(TlsKey, FTls->isChecked());
    settings.SetValue(NickKey, FNick->text().trimmed());
    settings.SetValue(ChannelKey, FChannel->text().trimmed());
    settings.SetValue(AccountKey, FAccount->text().trimmed());
    settings.SetValue(PaceKey, FPace->value());
    settings.SetValue(SelectionKey, FSelection->isChecked());
}

bool TIrcSendDialog::Sending() const
{
    // False while still connecting, although the fields are already disabled: the TIrcSend is made
    // only when the channel is joined.
    return FSending != nullptr;
}

QString TIrcSendDialog::Status() const
{
    return FStatus->text();
}

TIrcServer TIrcSendDialog::ServerShown() const
{
    TIrcServer server;
    server.Host = FServer->text().trimmed();
    server.Port = FPort->value();
    server.Tls = FTls->isChecked();
    return server;
}

QString TIrcSendDialog::PasswordKey() const
{
    const TIrcServer server = ServerShown();
    const QString account = FAccount->text().trimmed();
    // Must choose by the same rule as LoginShown(), an empty account meaning the server's
    // password, or a password would be kept under one key and used for the other purpose. The nick
    // stands in for the account in the server's key.
    return account.isEmpty() ? IrcPasswords::KeyOf(QStringLiteral("server"), FNick->text().trimmed(), server.Host, server.Port)
                             : IrcPasswords::KeyOf(QStringLiteral("sasl"), account, server.Host, server.Port);
}

TIrcLogin TIrcSendDialog::LoginShown(const QString& password) const
{
    TIrcLogin login;
    login.Nick = FNick->text().trimmed().toStdString();
    QString channel = FChannel->text().trimmed();
    // A name without a prefix gets one, so "disegni" becomes "#disegni", while "&locale" stays. An
    // empty field stays empty instead of turning into a bare "#".
    if (!channel.isEmpty() && channel.front() != u'#' && channel.front() != u'&')
        channel.prepend(QLatin1Char('#'));
    login.Channel = channel.toStdString();
    // Unlike the names, the key and the password are not trimmed, as a space may belong to them.
    login.ChannelKey = FKey->text().toStdString();
    const QString account = FAccount->text().trimmed();
    if (account.isEmpty()) {
        login.ServerPassword = password.toStdString();
    } else {
        login.SaslAccount = account.toStdString();
        login.SaslPassword = password.toStdString();
    }
    return login;
}

void TIrcSendDialog::Send()
{
    if (Sending())
        return;
    const TIrcServer server = ServerShown();
    QString problem;
    // Only the first problem found is told. The channel is checked as LoginShown() will send it,
    // prefix included, but quoted as the user typed it.
    if (server.Host.isEmpty())
        problem = QStringLiteral("Manca il server.");
    else if (!IsNickName(FNick->text().trimmed()))
        problem = QStringLiteral("Nick non valido: \"%1\".").arg(FNick->text().trimmed());
    else if (!IsChannelName(QString::fromStdString(LoginShown({}).Channel)))
        problem = QStringLiteral("Canale non valido: \"%1\".").arg(FChannel->text().trimmed());
    if (!problem.isEmpty()) {
        FStatus->setText(problem);
        Dialogs().MessageDlg(problem, TDialogs::TMsgKind::Warning, {TDialogs::TMsgButton::Ok});
        return;
    }
    // The rows are taken before connecting, so changes made to the picture in the meantime do not
    // alter what is sent.
    FPendingRows = FRows ? FRows(FSelection->isChecked()) : std::vector<std::string>{};
    if (FPendingRows.empty()) {
        End(QStringLiteral("Nessuna riga da inviare."), false);
        return;
    }
    SaveSettings();

    // Describes the connection by all that shapes it except the password: address, TLS, channel,
    // nick, account and channel key. A change in any of these means connecting again; a change of
    // password alone does not.
    const QString with = server.Address() + (server.Tls ? u'+' : u'-') + QString::fromStdString(LoginShown({}).Channel) +
                         u'/' + FNick->text().trimmed() + u'/' + FAccount->text().trimmed() + u'/' + FKey->text();
    ShowSending(true);
    // The text alone is not enough: the client must also still be joined, as the server may have
    // dropped it since the last send.
    if (FClient && FClient->IsReady() && with == FConnectedWith) {
        StartRows();
        return;
    }
    // Holds only what was typed, not what the keychain gave, so that StartRows() does not write
    // back a password it has just read.
    FTypedPassword = FPassword->text();
    QString password = FTypedPassword;
    if (password.isEmpty())
        password = IrcPasswords::Read(PasswordKey()).value_or(QString());
    // As the command line wants --insecure-plain, a connection without TLS
    // is made only when the user has said so here.
    if (!server.Tls && !PlainConnectionAgreed(server, !password.isEmpty())) {
        FTypedPassword.clear();
        End(QStringLiteral("Invio annullato: nessuna riga inviata (connessione non cifrata)."), false);
        return;
    }
    // The old connection says goodbye before the assignment below destroys its client.
    if (FClient)
        FClient->Close();
    FClient = std::make_unique<TIrcClient>();
    FConnectedWith = with;
    // An empty range makes the bar show activity without an amount, as there is nothing to count
    // while connecting.
    FProgress->setRange(0, 0);
    FStatus->setText(QStringLiteral("Connessione a %1...").arg(server.Address()));
    // Both connections are made before Open(), so no outcome can be missed.
    connect(FClient.get(), &TIrcClient::Ready, this, &TIrcSendDialog::StartRows);
    connect(FClient.get(), &TIrcClient::Failed, this, [this](const QString& message) {
        // During a send the TIrcSend reports the failure with the number of rows sent; handling it
        // here too would end the send twice.
        if (!FSending)
            End(message, true);
    });
    FClient->Open(server, LoginShown(password),
                  [](const TIrcServer& at, const QString& fingerprint, const QString& problems, bool changed) {
                      const QString question =
                          QStringLiteral("%1 del server %2 non è verificato (%3).\n\nImpronta SHA-256:\n%4\n\n"
                                         "Fidarsi di questo certificato per %2?")
                              .arg(changed ? QStringLiteral("Il certificato è CAMBIATO: quello nuovo")
                                           : QStringLiteral("Il certificato TLS"),
                                   at.Address(), problems, fingerprint);
                      // Trusting is the risky answer: Enter says no.
                      return Dialogs().MessageDlg(question, TDialogs::TMsgKind::Warning,
                                                  {TDialogs::TMsgButton::Yes, TDialogs::TMsgButton::No},
                                                  TDialogs::TMsgButton::No) == TDialogs::TMsgButton::Yes;
                  });
}

void TIrcSendDialog::StartRows()
{
    // Reached from the client's Ready or straight from Send() when the connection is reused. A
    // second call during a send does nothing.
    if (!FClient || FSending)
        return;
    // The password worked: kept in the keychain when one answers, nowhere otherwise.
    if (!FTypedPassword.isEmpty()) {
        // The key is built from the fields, which have been disabled since Send(), so it still
        // names the server and account that accepted the password.
        IrcPasswords::Write(PasswordKey(), FTypedPassword);
        FTypedPassword.clear();
    }
    const int room = FClient->Conversation().TextRoom();
    std::vector<std::string> texts;
    texts.reserve(FPendingRows.size());
    for (const std::string& row : FPendingRows)
        texts.push_back(RelayRoom::TextOf(row));
    // The check has to wait until now because the room comes from the conversation of the joined
    // channel.
    const std::vector<int> over = RelayRoom::RowsOver(texts, room);
    if (!over.empty()) {
        const bool one = over.size() == 1;
        const QString question = RowsOverRoomText(RowList(over), static_cast<int>(over.size()), room) +
                                 (one ? QStringLiteral(": arriverebbe tagliata.\n\nInviarla tagliata?")
                                      : QStringLiteral(": arriverebbero tagliate.\n\nInviarle tagliate?"));
        if (Dialogs().MessageDlg(question, TDialogs::TMsgKind::Confirmation,
                                 {TDialogs::TMsgButton::Yes, TDialogs::TMsgButton::No}) != TDialogs::TMsgButton::Yes) {
            // Ending without failure leaves the connection open, so after shortening the rows the
            // user can send again without a new login.
            End((one ? QStringLiteral("Invio annullato: nessuna riga inviata (riga troppo lunga: %1).")
                     : QStringLiteral("Invio annullato: nessuna riga inviata (righe troppo lunghe: %1)."))
                    .arg(RowList(over)),
                false);
            return;
        }
    }
    // Uses the same room as the check above, so rows are cut at the limit the user was told about.
    for (std::string& text : texts)
        text = RelayRoom::FittedText(text, room);
    TSendPace pace;
    pace.IntervalMs = FPace->value();
    FSending = std::make_unique<TIrcSend>(*FClient, std::move(texts), pace);
    FProgress->setRange(0, FSending->Total());
    FProgress->setValue(0);
    // The name comes from the conversation, not from the field, so it shows the channel actually
    // in use.
    const QString channel = QString::fromStdString(FClient->Conversation().Channel());
    FStatus->setText(QStringLiteral("Invio a %1...").arg(channel));
    // Progress also carries the total, which the slot ignores: the range was set to it above.
    connect(FSending.get(), &TIrcSend::Progress, FProgress, &QProgressBar::setValue);
    // The text is built before End() runs, and End() gives FSending up, so reading the total here
    // is still valid.
    connect(FSending.get(), &TIrcSend::Finished, this, [this, channel] {
        End((FSending->Total() == 1 ? QStringLiteral("Inviata %1 a %2.") : QStringLiteral("Inviate %1 a %2."))
                .arg(RowCount(FSending->Total()), channel),
            false);
    });
    connect(FSending.get(), &TIrcSend::Failed, this, [this](const QString& message) { End(message, true); });
    // Started last, because it sends the first rows and emits Progress before it returns.
    FSending->Start();
}

bool TIrcSendDialog::PlainConnectionAgreed(const TIrcServer& server, bool withPassword) const
{
    // The address fills the inner text first, and the result then goes into the question. The
    // wording names the password only when there is one to expose.
    const QString what = withPassword
                             ? QStringLiteral("la password e il disegno viaggiano in chiaro verso %1 (connessione "
                                              "non cifrata), leggibili")
                             : QStringLiteral("il disegno viaggia in chiaro verso %1 (connessione non cifrata), "
                                              "leggibile");
    const QString question = QStringLiteral("TLS è spento: %1 da chiunque stia sulla rete.\n\n"
                                            "Inviare lo stesso su una connessione non cifrata?")
                                 .arg(what.arg(server.Address()));
    // No is the default button, so pressing Enter does not agree to sending in the clear.
    return Dialogs().MessageDlg(question, TDialogs::TMsgKind::Warning,
                                {TDialogs::TMsgButton::Yes, TDialogs::TMsgButton::No},
                                TDialogs::TMsgButton::No) == TDialogs::TMsgButton::Yes;
}

void TIrcSendDialog::ShowFor(QObject* document)
{
    // Showing the dialog again for the same document keeps the outcome of its last send.
    if (document == FShownFor)
        return;
    // Recorded even during a send, so that its outcome, when it comes, stays visible for this
    // document.
    FShownFor = document;
    // The outcome shown belongs to the picture sent before; a send under
    // way keeps telling how it goes.
    if (Sending())
        return;
    FStatus->clear();
    // A range of 0 to 1 at 0 is an empty bar, whereas 0 to 0 would show activity.
    FProgress->setRange(0, 1);
    FProgress->setValue(0);
}

void TIrcSendDialog::Stop()
{
    if (!FSending) {
        // Still connecting: the connection is dropped.
        if (FClient && !FClient->IsReady()) {
            FClient->Close();
            // Dropping the client here means no later Ready from it can start the rows after the
            // user gave up.
            FClient.reset();
            End(QStringLiteral("Invio interrotto: nessuna riga inviata."), false);
        }
        // With a joined connection and no send there is nothing to stop, and the connection is
        // kept.
        return;
    }
    // Stop() first, so the send ends without a signal of its own. Its counts are read while
    // building the text, before End() lets go of it. The connection stays open for another send.
    FSending->Stop();
    End(QStringLiteral("Invio interrotto dopo %1 di %2.").arg(RowCount(FSending->Sent())).arg(FSending->Total()), false);
}

void TIrcSendDialog::End(const QString& status, bool failed)
{
    if (FSending) {
        // End() often runs inside a signal of this very object, so it is cut off from the dialog
        // and deleted later; deleting it at once would destroy it in the middle of its own signal.
        FSending->disconnect(this);
        FSending.release()->deleteLater();
    }
    if (failed && FClient) {
        // The client may be emitting Failed right now, so it too is deleted later. Clearing
        // FConnectedWith as well makes the next send connect afresh.
        FClient.release()->deleteLater();
        FConnectedWith.clear();
    }
    FProgress->setRange(0, 1);
    FProgress->setValue(failed ? 0 : 1);
    FStatus->setText(status);
    // The fields come back before the error box opens, and SendEnded follows only when the box is
    // closed.
    ShowSending(false);
    if (failed)
        Dialogs().MessageDlg(status, TDialogs::TMsgKind::Error, {TDialogs::TMsgButton::Ok});
    emit SendEnded();
}

void TIrcSendDialog::ShowSending(bool sending)
{
    FSend->setEnabled(!sending);
    FStop->setEnabled(sending);
    // The fields are locked from the start of connecting, because PasswordKey() and the pace are
    // read from them again once the channel is joined. "Chiudi" is left out, so the dialog can be
    // closed at any time.
    for (QWidget* field : std::initializer_list<QWidget*>{FServer, FPort, FTls, FNick, FChannel, FKey, FAccount,
                                                          FPassword, FPace, FSelection})
        field->setEnabled(!sending);
}

void TIrcSendDialog::done(int result)
{
    // Closing ends the send and says goodbye to the server.
    if (FSending) {
        // Done directly rather than through End(), so closing shows no message and emits no
        // SendEnded.
        FSending->Stop();
        FSending.reset();
    }
    if (FClient) {
        FClient->Close();
        FClient.reset();
    }
    FConnectedWith.clear();
    // The dialog may be shown again, and neither secret should still be in its fields then; the
    // other fields keep their text.
    FPassword->clear();
    FKey->clear();
    ShowSending(false);
    QDialog::done(result);
}
