/*
 * Splits an IRC address into server and channel, and checks channel and nick names against
 * patterns.
 */
#include "irc/IrcAddress.h"

#include <QRegularExpression>
#include <QUrl>

bool IsChannelName(const QString& channel)
{
    static const QRegularExpression pattern(QStringLiteral("^[#&][^\\x00-\\x20,\\x07]{1,49}$"));
    // The pattern counts characters, the second test UTF-8 bytes: '#' and thirty 'é' pass the
    // first with 31 characters but fail the second with 61 bytes.
    return pattern.match(channel).hasMatch() && channel.toUtf8().size() <= 50;
}

bool IsNickName(const QString& nick)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z\\[\\]\\\\`_^{|}][A-Za-z0-9\\[\\]\\\\`_^{|}-]{0,29}$"));
    return pattern.match(nick).hasMatch();
}

QString ParseIrcAddress(const QString& text, TIrcServer& server, QString& channel)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"ircs" && scheme != u"irc") || url.host().isEmpty())
        return QStringLiteral("Indirizzo IRC non valido: \"%1\" (serve ircs://server:porta/#canale).").arg(text);
    // Filled in before the channel is checked: after a channel error server has changed and
    // channel has not.
    server.Host = url.host();
    server.Tls = scheme == u"ircs";
    server.Port = url.port(server.Tls ? TIrcServer::TlsPort : TIrcServer::PlainPort);
    // "#art" after the path is the URL's fragment; "/%23art" or "/art" its path.
    QString name = url.hasFragment() ? QLatin1Char('#') + url.fragment(QUrl::FullyDecoded)
                                     : url.path(QUrl::FullyDecoded).mid(1);
    // "/art" arrives as "art" and becomes "#art"; an empty name stays empty and is refused below.
    if (!name.isEmpty() && name.front() != u'#' && name.front() != u'&')
        name.prepend(QLatin1Char('#'));
    if (!IsChannelName(name))
        return QStringLiteral("Canale mancante o non valido nell'indirizzo: \"%1\".").arg(text);
    channel = name;
    return {};
}
