#pragma once

#include <QByteArray>
#include <QString>

class QSslCertificate;

// Certificates the user chose to trust for one server (host and port),
// remembered by their SHA-256 fingerprint in the user's settings file.
// Only the fingerprint is kept: it names the certificate and holds nothing
// secret.
namespace IrcTrust {

// "AB:CD:..." (32 bytes in hex, upper case, colon-separated).
QString Fingerprint(const QSslCertificate& certificate);

// The key under which the settings file holds host:port's fingerprint.
QString SettingsKey(const QString& host, int port);

// The fingerprint trusted for host:port; empty when none is.
QString TrustedFingerprint(const QString& host, int port);
// Replaces the fingerprint trusted for host:port; false when it could not be kept.
bool Trust(const QString& host, int port, const QString& fingerprint);

} // namespace IrcTrust
