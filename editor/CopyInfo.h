#pragma once

#include "TextEncoding.h"

#include <QByteArray>
#include <QString>

// What the info file beside a kept copy says: the encoding the copy's bytes
// are in, the encoding the document is saved in, and the document's file
// name. The name is percent-encoded, so any name (a newline, a '%', bytes
// that are no UTF-8) comes back exactly and cannot end a line early.
struct TCopyInfo {
    ETextEncoding CopyEncoding = ETextEncoding::Ansi;
    ETextEncoding DocumentEncoding = ETextEncoding::Ansi;
    QString FileName; // empty for a document that never had a file

    QByteArray Text() const;
    // Reads this format and the older one (an encoding line and the name
    // line as it was); anything unreadable gives the defaults.
    static TCopyInfo Parse(const QByteArray& text);
};
