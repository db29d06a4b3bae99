/*
 * Keeps each brush as one file in a single folder, the file name being the brush's name plus a
 * fixed suffix. Load, Save, Rename and Remove build their paths through PathOf, which throws on
 * any name NameProblem refuses, so a name with a path separator never reaches the disk. The folder
 * is the one thing remembered: Names lists it anew at each call, and Save creates it when needed.
 */
#include "BrushStore.h"

#include "tools/BrushFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

namespace {

const QString Suffix = QStringLiteral(".pennello");
constexpr int MaxNameLength = 60;
// A brush file is a few kilobytes at most (50 x 50 cells).
constexpr qint64 MaxFileBytes = 256 * 1024;

[[noreturn]] void Fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

TBrushStore::TBrushStore(QString folder)
    : FFolder(folder.isEmpty()
                  ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/pennelli")
                  : std::move(folder))
{
}

QString TBrushStore::NameProblem(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Il nome del pennello è vuoto.");
    // The length is counted in UTF-16 units and without the suffix: 60 pass, 61 are refused.
    if (name.size() > MaxNameLength)
        return QStringLiteral("Il nome del pennello è più lungo di %1 caratteri.").arg(MaxNameLength);
    if (name != name.trimmed() || name.startsWith(QLatin1Char('.')))
        return QStringLiteral("Il nome del pennello non può iniziare o finire con uno spazio o iniziare con un punto.");
    for (const QChar ch : name)
        if (ch.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(ch))
            return QStringLiteral("Il nome del pennello non può contenere il carattere \"%1\".").arg(ch);
    return {};
}

QString TBrushStore::PathOf(const QString& name) const
{
    if (const QString problem = NameProblem(name); !problem.isEmpty())
        Fail(problem);
    return FFolder + QLatin1Char('/') + name + Suffix;
}

QStringList TBrushStore::Names() const
{
    QStringList names;
    const QFileInfoList files =
        QDir(FFolder).entryInfoList({QLatin1Char('*') + Suffix}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        // "fiore.pennello" has 14 characters; chopping the suffix's 9 leaves "fiore".
        const QString name = file.fileName().chopped(Suffix.size());
        // A file put there by other means may bear a name PathOf would throw on; it is left out,
        // so every name listed can be given to Load.
        if (NameProblem(name).isEmpty())
            names << name;
    }
    // The listing was ordered by whole file names; this orders the bare names without regard to
    // case.
    names.sort(Qt::CaseInsensitive);
    return names;
}

std::optional<TPicture> TBrushStore::Load(const QString& name) const
{
    QFile file(PathOf(name));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte beyond the limit is asked for, which tells a file of exactly 262144 bytes,
    // accepted, from a longer one without reading the rest of it.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes)
        return std::nullopt;
    return ReadBrush(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void TBrushStore::Save(const QString& name, const TPicture& brush) const
{
    // Comes first, so that a refused name throws before the folder is created.
    const QString path = PathOf(name);
    if (!QDir().mkpath(FFolder))
        Fail(QStringLiteral("Impossibile creare la cartella dei pennelli %1.").arg(QDir::toNativeSeparators(FFolder)));
    // The bytes go to a temporary file that takes the brush's place only at commit; when a step
    // fails, the brush saved before stays as it was.
    QSaveFile file(path);
    const std::string text = WriteBrush(brush);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit())
        Fail(QStringLiteral("Impossibile salvare il pennello %1: %2.")
                 .arg(QDir::toNativeSeparators(path), file.errorString()));
}

void TBrushStore::Rename(const QString& name, const QString& newName) const
{
    const QString from = PathOf(name);
    const QString to = PathOf(newName);
    // Without this, the test for an existing file would find the brush itself and refuse its own
    // name.
    if (from == to)
        return;
    if (QFileInfo::exists(to))
        Fail(QStringLiteral("Esiste già un pennello di nome \"%1\".").arg(newName));
    if (!QFile::rename(from, to))
        Fail(QStringLiteral("Impossibile rinominare il pennello \"%1\".").arg(name));
}

void TBrushStore::Remove(const QString& name) const
{
    const QString path = PathOf(name);
    // A file already gone counts as removed; only a file that is there and stays is a failure.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        Fail(QStringLiteral("Impossibile eliminare il pennello \"%1\".").arg(name));
}
