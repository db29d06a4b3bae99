/*
 * Keeps the user's choices in one settings file under fixed keys. Each function opens the file
 * anew through Open, so no value is cached here between calls. Numbers are brought into range on
 * writing and checked again on reading, since the file may hold anything; a value that cannot be
 * used gives way to a default.
 */
#include "UserSettings.h"

#include "SettingsFile.h"
#include "ZoomSteps.h"

#include <QStandardPaths>

#include <algorithm>

namespace {

const QString ZoomKey = QStringLiteral("View/Zoom");
const QString RecentKey = QStringLiteral("File/Recent");
const QString LineLimitKey = QStringLiteral("Irc/LineLimit");
const QString PaletteKey = QStringLiteral("View/Palette");
const QString CellShapeKey = QStringLiteral("View/CellShape");
const QString ImportWidthKey = QStringLiteral("Import/Width");
const QString ImportColoursKey = QStringLiteral("Import/Colours");
const QString ImportDitherKey = QStringLiteral("Import/Dither");
const QString RecentCharsKey = QStringLiteral("Chars/Recent");
const QString GeometryKey = QStringLiteral("Window/Geometry");
const QString StateKey = QStringLiteral("Window/State");

TSettingsFile Open()
{
    return TSettingsFile(UserSettings::FileName());
}

} // namespace

namespace UserSettings {

QString FileName()
{
    // Named here rather than after the application, so that every program
    // built from these sources (tests and tools too) agrees on the place.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tesselvo/Tesselvo.conf");
}

int Zoom()
{
    bool ok = false;
    const int percent = Open().Value(ZoomKey, ZoomSteps::Normal).toInt(&ok);
    // Text that is no number gives the normal zoom, while a number out of range goes to the
    // nearest limit.
    return ok ? ZoomSteps::Clamp(percent) : ZoomSteps::Normal;
}

void SetZoom(int percent)
{
    Open().SetValue(ZoomKey, ZoomSteps::Clamp(percent));
}

QStringList RecentFiles()
{
    return Open().Value(RecentKey).toStringList();
}

void SetRecentFiles(const QStringList& files)
{
    Open().SetValue(RecentKey, files);
}

int LineLimit()
{
    bool ok = false;
    const int bytes = Open().Value(LineLimitKey, DefaultLineLimit).toInt(&ok);
    return ok ? std::clamp(bytes, MinLineLimit, MaxLineLimit) : DefaultLineLimit;
}

void SetLineLimit(int bytes)
{
    Open().SetValue(LineLimitKey, std::clamp(bytes, MinLineLimit, MaxLineLimit));
}

bool ClassicPalette()
{
    // Any value but "classic", a missing one included, means the client palette.
    return Open().Value(PaletteKey, QStringLiteral("client")).toString() == QStringLiteral("classic");
}

void SetClassicPalette(bool classic)
{
    Open().SetValue(PaletteKey, classic ? QStringLiteral("classic") : QStringLiteral("client"));
}

ECellShape CellShape()
{
    const QString name = Open().Value(CellShapeKey).toString();
    // The shape is stored by name; an unknown or missing name gives the client shape.
    return CellShapeNamed(name.toStdString()).value_or(ECellShape::Client);
}

void SetCellShape(ECellShape shape)
{
    Open().SetValue(CellShapeKey, QString::fromUtf8(CellShapeName(shape)));
}

TImportChoices ImportChoices()
{
    const TSettingsFile file = Open();
    TImportChoices choices;
    bool ok = false;
    const int width = file.Value(ImportWidthKey, choices.Width).toInt(&ok);
    // Unlike SetImportChoices, which clamps, a width out of range is ignored here: 1500 in the
    // file leaves the default of TImportChoices, but 1500 passed to the setter is stored as 1000.
    if (ok && width >= 1 && width <= 1000)
        choices.Width = width;
    // Only 99 replaces the default; text that is no number converts to 0 and so changes nothing.
    if (file.Value(ImportColoursKey, choices.Colours).toInt() == 99)
        choices.Colours = 99;
    choices.Dither = file.Value(ImportDitherKey, false).toBool();
    return choices;
}

void SetImportChoices(const TImportChoices& choices)
{
    TSettingsFile file = Open();
    file.SetValue(ImportWidthKey, std::clamp(choices.Width, 1, 1000));
    file.SetValue(ImportColoursKey, choices.Colours == 99 ? 99 : 16);
    file.SetValue(ImportDitherKey, choices.Dither);
}

// Kept as hexadecimal code points, so that a space or a quote survives the file.
QString RecentChars()
{
    QString chars;
    const QStringList codes = Open().Value(RecentCharsKey).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& code : codes) {
        bool ok = false;
        const char32_t point = code.toUInt(&ok, 16);
        // Skips codes that are no character: unreadable hex, zero, values past the end of Unicode
        // and lone surrogates. "41 d800 20ac" gives "A€".
        if (ok && point > 0 && point <= 0x10FFFF && !QChar::isSurrogate(point))
            chars += QString::fromUcs4(&point, 1);
    }
    return chars;
}

void SetRecentChars(const QString& chars)
{
    QStringList codes;
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is written as one code, such as
    // 1f600, which RecentChars accepts.
    for (const char32_t point : chars.toUcs4())
        codes << QString::number(point, 16);
    Open().SetValue(RecentCharsKey, codes.join(QLatin1Char(' ')));
}

TKeptLayout WindowLayout()
{
    const TSettingsFile file = Open();
    return {file.Value(GeometryKey).toByteArray(), file.Value(StateKey).toByteArray()};
}

void SetWindowLayout(const TKeptLayout& layout)
{
    TSettingsFile file = Open();
    // An empty geometry forgets the whole layout, the state with it, so that WindowLayout does not
    // return a state without its geometry.
    if (layout.Geometry.isEmpty()) {
        file.Remove(GeometryKey);
        file.Remove(StateKey);
        return;
    }
    file.SetValue(GeometryKey, layout.Geometry);
    file.SetValue(StateKey, layout.State);
}

} // namespace UserSettings
