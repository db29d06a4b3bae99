/*
 * Holds the chosen character as UTF-8; a code point is encoded first, then takes the same path, so
 * Chosen is emitted once.
 */
#include "CurrentChar.h"

#include "TextEncoding.h"

TCurrentChar::TCurrentChar(QObject* parent)
    : QObject(parent)
{
}

char32_t TCurrentChar::First() const
{
    std::size_t pos = 0;
    return FText.empty() ? 0 : NextUtf8Char(FText, pos);
}

void TCurrentChar::Set(const std::string& text)
{
    FText = text;
    emit Chosen(FText);
}

void TCurrentChar::Set(char32_t ch)
{
    std::string text;
    AppendUtf8(text, ch);
    Set(text);
}
