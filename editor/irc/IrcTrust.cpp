#include "irc/IrcTrust.h"

#include "SettingsFile.h"
#include "UserSettings.h"

#include <QCryptographicHash>
#include <QSslCertificate>

namespace IrcTrust {

// One key a server; the host is lower case, and QSettings escapes what a key cannot hold.
QString SettingsKey(const QString& host, int port)
{
    return QStringLiteral("IrcTrust/") + host.toLower() + QLatin1Char('_') + QString::number(port);
}

QString Fingerprint(const QSslCertificate& certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

QString TrustedFingerprint(const QString& host, int port)
{
    return TSettingsFile(UserSettings::FileName()).Value(SettingsKey(host, port)).toString().toUpper();
}

bool Trust(const QString& host, int port, const QString& fingerprint)
{
    return TSettingsFile(UserSettings::FileName()).SetValue(SettingsKey(host, port), fingerprint);
}

} // namespace IrcTrust
