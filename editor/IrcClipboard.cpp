#include "IrcClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void TIrcClipboard::PutRegionCopy(const std::string& ircText)
{
    FRegionCopy = QString::fromStdString(ircText);
    QGuiApplication::clipboard()->setText(FRegionCopy);
}

void TIrcClipboard::PutText(const std::string& ircText)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(ircText));
}

bool TIrcClipboard::HasText()
{
    return !QGuiApplication::clipboard()->text().isEmpty();
}

std::optional<std::string> TIrcClipboard::TextToPaste() const
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty() || text == FRegionCopy)
        return std::nullopt;
    return text.toStdString();
}
