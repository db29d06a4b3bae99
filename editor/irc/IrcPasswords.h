#pragma once

#include <QString>

#include <optional>

// Passwords for IRC servers in the system's keychain (Secret Service,
// KWallet, ...) through QtKeychain, never in a file of ours: when no
// keychain answers, nothing is kept and the user is asked each time.
namespace IrcPasswords {

// The key of a password: what it opens and where ("sasl:acc@host:6697").
QString KeyOf(const QString& kind, const QString& account, const QString& host, int port);

// The password kept under key; nullopt when none is kept or no keychain answers.
std::optional<QString> Read(const QString& key);
// Keeps the password under key; false when no keychain took it.
bool Write(const QString& key, const QString& password);

} // namespace IrcPasswords
