#pragma once

#include "TextEncoding.h"

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A copy of the unsaved document kept aside in the user's data folder, so
// that a crash, a power cut or a killed program loses at most the last
// interval's changes. The copy holds the same bytes a save writes; beside it
// an info file names the document's file and encoding, and a lock file
// (QLockFile) tells that the run that writes the copy is alive. Every run, and
// every window of a run, has copies of its own name: two programs never share
// one. A copy whose lock is free (its run ended without a clean close) is
// abandoned and may be recovered.
class TAutoSave : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds Interval = std::chrono::minutes(2);

    // A copy left behind by a run that has ended.
    struct TCopy {
        QString File;         // the picture's bytes
        QString Info;         // the original file name and encoding
        QString Lock;         // the run's lock
        QString OriginalName; // empty for a document that never had a file
        ETextEncoding Encoding = ETextEncoding::Ansi;
        QDateTime Written;
    };

    explicit TAutoSave(QString folder = QString(), QObject* parent = nullptr);
    ~TAutoSave() override;

    // What the copy is made of; set before the first write.
    std::function<bool()> IsModified;
    std::function<std::string(ETextEncoding& written)> Bytes;
    std::function<QString()> FileName;

    // Writes the copy every interval while the document is modified.
    void Start(std::chrono::milliseconds interval = Interval);
    // Writes the copy now when the document is modified, removes it otherwise.
    // Throws EInOutError when the copy cannot be written.
    void WriteNow();
    // Removes this run's copy (after a save, New, a clean close).
    void Discard();
    QString CopyFile() const { return FCopy; }
    bool HasCopy() const;

    // The abandoned copies of a folder, the latest first. Each is locked for
    // the caller until Forget or the end of the run.
    std::vector<TCopy> Abandoned();
    // Removes an abandoned copy with its files.
    void Forget(const TCopy& copy);

    QString Folder() const { return FFolder; }

private:
    void TimerFired();

    QString FFolder;
    QString FCopy, FInfo, FLockName;
    std::unique_ptr<QLockFile> FLock;
    std::vector<std::unique_ptr<QLockFile>> FClaimed; // locks of abandoned copies
    QTimer FTimer;
};
