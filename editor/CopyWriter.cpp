/*
 * Begin stores the job and starts a timer; each timeout runs Slice, which turns rows into bytes
 * until the last row is taken and StartFileWrite follows. The bytes then move to a worker thread,
 * and FileWritten reports the result back on this object's thread. The picture is read through a
 * pointer, so it must outlive the taking of rows; the worker does not touch it.
 */
#include "CopyWriter.h"

#include "DocumentFile.h"
#include "FileWriter.h"

#include <QElapsedTimer>
#include <QThread>

#include <exception>

TCopyWriter::TCopyWriter()
{
    // With zero the timer fires whenever the event loop has handled its waiting events.
    FSlices.setInterval(0);
    connect(&FSlices, &QTimer::timeout, this, &TCopyWriter::Slice);
}

TCopyWriter::~TCopyWriter() { Stop(); }

bool TCopyWriter::Busy() const { return FSlices.isActive() || FThread; }

void TCopyWriter::Begin(const TPicture& picture, std::function<std::uint64_t()> generation,
                        const QString& copyFile, const QString& infoFile, const QByteArray& infoText)
{
    Stop();
    FPicture = &picture;
    FGeneration = std::move(generation);
    FStartGeneration = FGeneration();
    FRestarts = 0;
    FNextRow = 1;
    FPieces.clear();
    FCopyFile = copyFile;
    FInfoFile = infoFile;
    FInfoText = infoText;
    FSlices.start();
}

void TCopyWriter::Stop()
{
    FSlices.stop();
    FPieces.clear();
    // Finished is not called for a write that is waited for here.
    if (FThread) {
        FThread->wait();
        delete FThread;
        FThread = nullptr;
    }
}

void TCopyWriter::Slice()
{
    if (FGeneration() != FStartGeneration) {
        // The picture changed under the rows already taken.
        FPieces.clear();
        FNextRow = 1;
        FStartGeneration = FGeneration();
        // The fourth change ends the job without calling Finished.
        if (++FRestarts > MaxRestarts) {
            FSlices.stop(); // tried again at the next interval
            return;
        }
    }
    QElapsedTimer clock;
    clock.start();
    std::string piece;
    while (FNextRow <= FPicture->Rows() && clock.elapsed() < SliceBudget.count())
        AppendSavedRow(piece, *FPicture, FNextRow++, ETextEncoding::Utf8);
    // Pieces of their own: a growing string would copy itself whole at times.
    FPieces.push_back(std::move(piece));
    // A picture without rows gets here at once, with one empty piece.
    if (FNextRow > FPicture->Rows()) {
        FSlices.stop();
        StartFileWrite();
    }
}

void TCopyWriter::StartFileWrite()
{
    auto error = std::make_shared<QString>();
    FThreadError = error;
    FThread = QThread::create([pieces = std::move(FPieces), copy = FCopyFile, info = FInfoFile,
                               infoText = FInfoText, error] {
        // If writing the info throws, the copy is skipped, so no new copy appears without its
        // info.
        try {
            // Copies are the user's alone.
            WriteFileSafely(info, std::string_view(infoText.constData(), infoText.size()), EFileAccess::OwnerOnly);
            WriteFileSafely(copy, pieces, EFileAccess::OwnerOnly);
        } catch (const std::exception& failure) {
            *error = QString::fromUtf8(failure.what());
        }
    });
    FPieces.clear();
    // A write waited for by Stop may still report; only the latest one counts.
    connect(FThread, &QThread::finished, this, [this, serial = ++FSerial] {
        if (serial == FSerial)
            FileWritten();
    });
    FThread->start(QThread::LowPriority);
}

void TCopyWriter::FileWritten()
{
    if (!FThread)
        return;
    FThread->wait();
    delete FThread;
    // Cleared before Finished, so the callback sees Busy as false and may call Begin.
    FThread = nullptr;
    if (Finished)
        Finished(*FThreadError);
}
