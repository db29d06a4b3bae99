#include "Ansi.h"

#include <QStringDecoder>

#include <array>
#include <unordered_map>

namespace {

// The characters of bytes 0x80..0x9F; the five bytes Windows-1252 leaves
// undefined keep the C1 control of the same number, so every byte round-trips.
// Used only when Qt offers no "windows-1252" codec.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Both directions, built once from Qt's codec: decoding a byte is a table look-up.
struct TAnsiTables {
    std::array<QChar, 256> ToUnicode{};
    std::unordered_map<char16_t, unsigned char> FromUnicode;

    TAnsiTables()
    {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        QStringDecoder decoder("windows-1252");
        QString decoded = decoder.isValid() ? decoder.decode(all) : QString();
        if (decoder.hasError() || decoded.size() != 256) {
            decoded = QString::fromLatin1(all);
            for (int i = 0; i < 32; ++i)
                decoded[0x80 + i] = QChar(HighControls[i]);
        }
        for (int i = 0; i < 256; ++i) {
            ToUnicode[i] = decoded[i];
            FromUnicode.emplace(decoded[i].unicode(), static_cast<unsigned char>(i));
        }
    }
};

const TAnsiTables& Tables()
{
    static const TAnsiTables tables;
    return tables;
}

} // namespace

QString FromAnsi(const std::string& bytes)
{
    const TAnsiTables& tables = Tables();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char byte : bytes)
        *out++ = tables.ToUnicode[static_cast<unsigned char>(byte)];
    return text;
}

std::optional<unsigned char> AnsiByte(QChar ch)
{
    const auto& map = Tables().FromUnicode;
    auto it = map.find(ch.unicode());
    if (it == map.end())
        return std::nullopt;
    return it->second;
}

std::string ToAnsi(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A character outside the basic plane is one '?', not two.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const auto byte = AnsiByte(ch);
        bytes.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return bytes;
}
