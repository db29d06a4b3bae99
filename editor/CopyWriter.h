#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QThread;
class TPicture;

// Writes a copy of a picture without holding up the window: its rows are
// turned into bytes a slice at a time between the window's events (no slice
// longer than SliceBudget), and the bytes go to the file on a thread of their
// own. The copy is always UTF-8, which holds every cell. A picture that
// changes while its rows are taken (its generation moves on) is started
// again, so a copy never mixes two states of the picture.
class TCopyWriter : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds SliceBudget{20};
    static constexpr int MaxRestarts = 3;

    TCopyWriter();
    // Waits for a file still being written.
    ~TCopyWriter() override;

    // Called once a copy is written (empty text) or has failed (the reason).
    std::function<void(const QString& error)> Finished;

    // Starts a copy of the picture into copyFile, with infoText written to
    // infoFile first. A copy already under way is dropped.
    void Begin(const TPicture& picture, std::function<std::uint64_t()> generation,
               const QString& copyFile, const QString& infoFile, const QByteArray& infoText);
    // Stops taking rows and waits for a file still being written.
    void Stop();
    bool Busy() const;

private:
    void Slice();
    void StartFileWrite();
    void FileWritten();

    const TPicture* FPicture = nullptr;
    std::function<std::uint64_t()> FGeneration;
    std::uint64_t FStartGeneration = 0;
    int FRestarts = 0;
    int FNextRow = 1;
    std::vector<std::string> FPieces;
    QString FCopyFile, FInfoFile;
    QByteArray FInfoText;
    QTimer FSlices;
    QThread* FThread = nullptr;
    int FSerial = 0;
    std::shared_ptr<QString> FThreadError;
};
