#include "IrcClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void TIrcClipboard::PutRegionCopy(const std::string& ircText)
{
    FRegionCopy = QString::fromStdString(ircText);
    QGuiApplication::clipboard()->setText(FRegionCopy);
    if (OnPut)
        OnPut(ircText);
}

void TIrcClipboard::PutText(const std::string& ircText)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(ircText));
    if (OnPut)
        OnPut(ircText);
}

bool TIrcClipboard::HasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

std::optional<std::string> TIrcClipboard::TextToPaste() const
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty() || text == FRegionCopy)
        return std::nullopt;
    return text.toStdString();
}
