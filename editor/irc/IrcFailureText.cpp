/*
 * Builds the Italian messages shown when a connection, a join or a send goes wrong. IrcFailureText
 * picks a sentence by the kind of failure and adds the server's own words after ServerWords has
 * cleaned and shortened them. The other functions keep number and verb agreeing in row counts and
 * put socket errors into words. They hold no state and can be called in any order.
 */
#include "irc/IrcFailureText.h"

QString ServerWords(std::string_view text)
{
    // Bytes that are not valid UTF-8 become replacement characters instead of making the whole
    // text fail.
    QString words = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Line breaks and tabs are control characters too, so the words stay on one line inside the
    // message.
    words.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    // Cut after the control characters are gone, so they use up none of the 300: a text of 350
    // keeps its first 300 and gains an ellipsis.
    if (words.size() > 300)
        words = words.left(300) + QStringLiteral("…");
    return words.trimmed();
}

QString RowCount(int rows)
{
    // Only 1 is singular, so 0 gives "0 righe".
    return rows == 1 ? QStringLiteral("1 riga") : QStringLiteral("%1 righe").arg(rows);
}

QString RowsOverRoomText(const QString& rows, int count, int room)
{
    // The verb follows count, not the list: "2, 5" with count 2 and room 400 gives "Le righe 2, 5
    // superano i 400 byte...".
    return (count == 1 ? QStringLiteral("La riga %1 supera i %2 byte che il server inoltra interi")
                       : QStringLiteral("Le righe %1 superano i %2 byte che il server inoltra interi"))
        .arg(rows)
        .arg(room);
}

QString SocketErrorText(QAbstractSocket::SocketError error, const QString& systemText)
{
    // These phrases have no capital and no full stop, so that they can be set inside a longer
    // sentence.
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("connessione rifiutata");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("il server ha chiuso la connessione");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("server non trovato");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("tempo scaduto");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("errore di rete (rete non raggiungibile o collegamento caduto)");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("il sistema non permette la connessione");
    case QAbstractSocket::SocketResourceError:
        return QStringLiteral("risorse del sistema esaurite");
    case QAbstractSocket::TemporaryError:
        return QStringLiteral("errore temporaneo, riprovare");
    default:
        return systemText;
    }
}

QString IrcFailureText(const TIrcFailureInfo& failure, const QString& nick, const QString& channel)
{
    const QString words = ServerWords(failure.Detail);
    // quoted brings its own leading space and is empty when the server said nothing, so each
    // sentence reads well with or without it.
    const QString quoted = words.isEmpty() ? QString() : QStringLiteral(" (il server dice: \"%1\")").arg(words);
    const QString cannotJoin = QStringLiteral("Impossibile entrare nel canale %1: ").arg(channel);
    switch (failure.Kind) {
    case EIrcFailure::None:
        return {};
    case EIrcFailure::NickRefused:
        // Both values go in with one arg() call, so a "%1" inside the nick or the server's words
        // is not taken for a placeholder.
        return QStringLiteral("Il server rifiuta il nick \"%1\"%2.").arg(nick, quoted);
    case EIrcFailure::NickInUse:
        return QStringLiteral("I nick \"%1\" e \"%1_\" sono già in uso%2.").arg(nick, quoted);
    case EIrcFailure::PasswordRefused:
        return QStringLiteral("Il server rifiuta la password o l'accesso%1.").arg(quoted);
    case EIrcFailure::SaslRefused:
        return QStringLiteral("Accesso SASL non riuscito%1.").arg(quoted);
    case EIrcFailure::Banned:
        // arg() applies to the literal alone, before the +, so a percent sign in the channel name
        // already placed in cannotJoin is left as it is.
        return cannotJoin + QStringLiteral("il nick è bandito (+b)%1.").arg(quoted);
    case EIrcFailure::InviteOnly:
        return cannotJoin + QStringLiteral("si entra solo su invito (+i)%1.").arg(quoted);
    case EIrcFailure::BadKey:
        return cannotJoin + QStringLiteral("la chiave del canale è errata (+k)%1.").arg(quoted);
    case EIrcFailure::ChannelFull:
        return cannotJoin + QStringLiteral("il canale è pieno (+l)%1.").arg(quoted);
    case EIrcFailure::Moderated:
        return QStringLiteral("Impossibile scrivere nel canale %1: è moderato (+m) e il nick non ha la parola.")
            .arg(channel);
    case EIrcFailure::CannotJoin:
        // With no reason of our own to give, the server's words become the reason instead of a
        // quotation in brackets.
        return cannotJoin + (words.isEmpty() ? QStringLiteral("rifiutato.") : words + QLatin1Char('.'));
    case EIrcFailure::CannotSend:
        return QStringLiteral("Il server non inoltra le righe nel canale %1%2.").arg(channel, quoted);
    case EIrcFailure::Kicked:
        return QStringLiteral("Espulso dal canale %1%2.").arg(channel, quoted);
    case EIrcFailure::ExcessFlood:
        return QStringLiteral("Il server ha chiuso la connessione perché le righe arrivavano troppo in fretta%1: "
                              "aumentare i millisecondi per riga.")
            .arg(quoted);
    case EIrcFailure::Closed:
        return QStringLiteral("Il server ha chiuso la connessione%1.").arg(quoted);
    }
    // The switch has no default, so a kind without a case ends here with an empty text.
    return {};
}
