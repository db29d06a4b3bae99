#pragma once

#include "TextEncoding.h"

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TCopyWriter;
class TPicture;

// A copy of the unsaved document kept aside in the user's data folder, so
// that a crash, a power cut or a killed program loses at most the last
// interval's changes. The copy holds the picture's rows in UTF-8; beside it
// an info file names the document's file and encodings, and a lock file
// (QLockFile) tells that the run that writes the copy is alive. Every run, and
// every window of a run, has copies of its own name: two programs never share
// one. A copy whose run has ended without a clean close is abandoned and may
// be recovered; it goes only when the user deletes it or once the document
// recovered from it has been saved or given up.
class TAutoSave : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds Interval = std::chrono::minutes(2);
    // A copy whose lock cannot be asked counts as abandoned once neither it
    // nor its lock changed for this long: a live run rewrites it every interval.
    static constexpr std::chrono::milliseconds StaleAfter = std::chrono::minutes(10);

    // A copy left behind by a run that has ended.
    struct TCopy {
        QString File;         // the picture's bytes
        QString Info;         // the original file name and encoding
        QString Lock;         // the run's lock
        QString OriginalName; // empty for a document that never had a file
        ETextEncoding CopyEncoding = ETextEncoding::Ansi;
        ETextEncoding DocumentEncoding = ETextEncoding::Ansi;
        QDateTime Written;
        // The original file was written after the copy (by another run, or
        // another program): the copy is not the latest state of that file.
        bool OlderThanFile = false;
        // The name is no file of the user's own (see IsOwnTarget): the copy
        // comes back untitled.
        bool ForeignTarget = false;
        // Whether the copy comes back as an untitled document.
        bool OpensUntitled() const { return OlderThanFile || ForeignTarget; }
    };

    // The folder where copies are kept, and the one used when that cannot be
    // written as the program is made to end. The fallback lies in a place
    // others share (the temporary folder by default): it is made 0700, and
    // neither searched nor written when another user could have put files
    // in it (PrivateFolder). Copies and info files are 0600.
    explicit TAutoSave(QString folder = QString(), QString fallbackFolder = QString(),
                       QObject* parent = nullptr);
    ~TAutoSave() override;

    // What the copy is made of; set before the first write.
    std::function<bool()> IsModified;
    std::function<const TPicture&()> Picture;
    std::function<ETextEncoding()> DocumentEncoding;
    std::function<QString()> FileName;
    // Moves on with every change of the picture.
    std::function<std::uint64_t()> Generation;
    // A document of layers is kept as a project (its whole bytes), so that
    // its recovery gives the layers back; nullopt: the picture's rows.
    std::function<std::optional<std::string>()> ProjectBytes;
    // Told after each copy of the timer: empty when it was written, else why not.
    std::function<void(const QString& problem)> Written;

    // Writes the copy every interval while the document is modified, without
    // holding up the window.
    void Start(std::chrono::milliseconds interval = Interval);
    // Writes the copy now when the document is modified, removes it otherwise.
    // Throws EInOutError when the copy cannot be written.
    void WriteNow();
    // The last copy as the program is made to end: never throws; when the
    // folder cannot take it, the fallback folder is tried. Returns what
    // failed, empty when a copy was kept.
    QString WriteBeforeEnd();
    // Removes this run's copy (after a save, New, a clean close).
    void Discard();
    QString CopyFile() const { return FCopy; }
    bool HasCopy() const;

    // The abandoned copies of both folders, the latest first. Each is locked
    // for the caller until Forget or the end of the run. Locks and info files
    // that ended runs left without a copy are removed. A fallback folder that
    // cannot be trusted is left alone: FallbackProblem says why.
    std::vector<TCopy> Abandoned();
    QString FallbackProblem() const { return FFallbackProblem; }
    // Removes an abandoned copy with its files.
    void Forget(const TCopy& copy);
    // The document was recovered from this copy: it stays until
    // ForgetRecovered (the document was saved or given up).
    void KeepRecovered(const TCopy& copy);
    void ForgetRecovered();

    QString Folder() const { return FFolder; }
    QString FallbackFolder() const { return FFallback; }

private:
    void TimerFired();
    bool TakeLock();
    QByteArray InfoText() const;
    void WriteCopy(const QString& copy, const QString& info);
    std::vector<TCopy> AbandonedIn(const QString& folder);

    QString FFolder, FFallback;
    QString FFallbackProblem;
    QString FStem;
    QString FCopy, FInfo, FLockName;
    std::unique_ptr<QLockFile> FLock;
    std::vector<std::unique_ptr<QLockFile>> FClaimed; // locks of abandoned copies
    std::optional<TCopy> FRecovered;
    std::unique_ptr<TCopyWriter> FWriter;
    QTimer FTimer;
};
