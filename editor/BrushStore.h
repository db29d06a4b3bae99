#pragma once

#include "Picture.h"

#include <QString>
#include <QStringList>

#include <optional>

// The brushes kept across runs: one file per brush (BrushFile.h) in the
// folder "pennelli" of the user's data folder, named after the brush.
// Files are written whole or not at all (QSaveFile). Failures are thrown
// with a message for the user.
class TBrushStore {
public:
    // The folder given, or the user's data folder's "pennelli".
    explicit TBrushStore(QString folder = QString());

    QString Folder() const { return FFolder; }
    // The brushes' names, in alphabetical order.
    QStringList Names() const;
    // The brush, or nothing when its file is gone or not a brush.
    std::optional<TPicture> Load(const QString& name) const;
    void Save(const QString& name, const TPicture& brush) const;
    void Rename(const QString& name, const QString& newName) const;
    void Remove(const QString& name) const;

    // Why a name cannot be a brush's (empty, too long, a character a file
    // name cannot hold); empty when it can.
    static QString NameProblem(const QString& name);

private:
    QString PathOf(const QString& name) const;

    QString FFolder;
};
