/*
 * Puts UTF-8 text on the system clipboard, with HTML beside it when there is some, and reads text
 * back for a paste. PutRegionCopy remembers what it put, and TextToPaste compares the clipboard
 * with that.
 */
#include "IrcClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

void PutOnClipboard(const QString& text, const std::string& html)
{
    if (html.empty()) {
        QGuiApplication::clipboard()->setText(text);
        return;
    }
    auto* data = new QMimeData;
    data->setText(text);
    data->setHtml(QString::fromStdString(html));
    // The clipboard takes ownership of data.
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

void TIrcClipboard::PutRegionCopy(const std::string& ircText, const std::string& html)
{
    FRegionCopy = QString::fromStdString(ircText);
    PutOnClipboard(FRegionCopy, html);
    if (OnPut)
        OnPut(ircText);
}

void TIrcClipboard::PutText(const std::string& ircText, const std::string& html)
{
    PutOnClipboard(QString::fromStdString(ircText), html);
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
    // The match is by content, so equal text put there by another program also gives nullopt.
    if (text.isEmpty() || text == FRegionCopy)
        return std::nullopt;
    return text.toStdString();
}
