/*
 * Checks the conversion between Windows-1252 bytes and QString, one character at a time, over all
 * 256 bytes and for characters that have no byte. ToAnsi writes '?' for such a character, while
 * AnsiByte returns no value.
 */
#include "Ansi.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

struct TAnsiCase {
    std::string Bytes;
    char16_t Unicode;
};

TEST(Ansi, CharactersOfTheHighBytes)
{
    // Bytes that Windows-1252 leaves undefined, such as 81, map to the control character of the
    // same number and so survive the round trip. The zero byte needs the counted constructor, as a
    // plain literal would end at it and give an empty string.
    const std::vector<TAnsiCase> cases = {
        {"\x80", 0x20AC}, {"\x81", 0x0081}, {"\x8D", 0x008D}, {"\x8F", 0x008F}, {"\x90", 0x0090},
        {"\x9D", 0x009D}, {"\x9F", 0x0178}, {"\xA3", 0x00A3}, {"\xB7", 0x00B7}, {"\xE9", 0x00E9},
        {"\xFF", 0x00FF}, {std::string(1, '\0'), 0x0000}, {"A", 0x0041},
    };
    for (const TAnsiCase& c : cases) {
        const QString text = FromAnsi(c.Bytes);
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.Unicode) << int(static_cast<unsigned char>(c.Bytes[0]));
        EXPECT_EQ(ToAnsi(text), c.Bytes);
        EXPECT_EQ(AnsiByte(text[0]), static_cast<unsigned char>(c.Bytes[0]));
    }
}

TEST(Ansi, EveryByteRoundTripsAndAgreesWithQt)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    const QString text = FromAnsi(all);
    EXPECT_EQ(ToAnsi(text), all);
    QStringDecoder decoder("windows-1252");
    // Qt may lack this codec, depending on its build; the comparison is then skipped and the round
    // trip above still counts.
    if (decoder.isValid()) {
        EXPECT_EQ(text, decoder.decode(QByteArray::fromStdString(all)));
    }
}

TEST(Ansi, CharactersWithoutAByte)
{
    struct TCase {
        QString Text;
        std::string Expected;
    };
    const std::vector<TCase> cases = {
        {QStringLiteral("a\u4e2db"), "a?b"},
        {QStringLiteral("\u0100"), "?"},
        {QString::fromUtf8("x\xF0\x9F\x98\x80y"), "x?y"}, // outside the basic plane: one '?'
        {QString(QChar(0xD800)), "?"},                     // a lone surrogate
        {QString(), ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ToAnsi(c.Text), c.Expected) << c.Text.toStdString();
    EXPECT_FALSE(AnsiByte(QChar(0x4e2d)).has_value());
    EXPECT_FALSE(AnsiByte(QChar(0x0100)).has_value());
}

} // namespace
