#pragma once

#include "DownLoadURL.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <exception>
#include <memory>

class QProgressBar;
class QPushButton;
class QWidget;
class TStatusLine;

// The update checker: fetches the release descriptor "update.log" from under
// the home page address, tells whether a newer release exists, and downloads
// its archive to a file the user picks. Nothing downloaded is ever opened or
// run. Created once, hidden; shown modeless from the editor's menu.
class TFrmUpdate : public QDialog {
    Q_OBJECT

public:
    explicit TFrmUpdate(QWidget* parent = nullptr);
    ~TFrmUpdate() override;

    // Shows the window without making it modal; one already shown comes to the front.
    void ShowAndRaise();

    QPushButton* BtnSearchUpdate;
    QPushButton* BtnDownload;
    QWidget* Panel1;
    QProgressBar* ProgressBar;
    QPushButton* BtnAbort;
    TStatusLine* StaticText; // the status line

    // "Cerca Aggiornamenti": fetches the descriptor and reports on it.
    void BtnSearchUpdateClick();
    // Reads the local copy of the descriptor, stores the archive's name and
    // address, writes the verdict into the status line; true for a newer release.
    bool ReadUpdateInfo();
    // ">> Download Now <<": asks where to save the archive and downloads it.
    void BtnDownloadClick();
    // Progress of both downloads.
    void DownloadProgress(TDownLoadURL& Sender, std::uint32_t Progress, std::uint32_t ProgressMax,
                          TURLDownloadStatus StatusCode, const QString& StatusText, bool& Cancel);
    // "Abort Download", after the user confirms: while a download runs, stops
    // it at once, leaving no partial file; otherwise removes the last
    // download's file and starts afresh with a new download action.
    void BtnAbortClick();

    // The largest descriptor accepted.
    static constexpr qint64 MaxDescriptorSize = 64 * 1024;
    // What the status line says after a failed download.
    static QString FailureText(const std::exception& failure);

    TDownLoadURL& Downloader() { return *FDownloader; }
    const QString& RemotePath() const { return FRemotePath; }
    const QString& RemoteName() const { return FRemoteName; }

private:
    void FormCreate();
    void FormDestroy();
    void CreateComponents();
    void AttachProgress();
    void ShowConnectionProblem();
    // Runs a download with the abort button offered; a failure is reported
    // (box, status line, bar hidden) and not thrown. True when it succeeded.
    bool RunDownload();
    void ReportFailure(const std::exception& failure);
    void ShowProgressBar(bool shown);

    std::unique_ptr<TDownLoadURL> FDownloader;
    QString FRemotePath; // "Pathfile" of the descriptor last read
    QString FRemoteName; // "Nomefile" of the descriptor last read
    // Set while the archive runs, so its end is announced; the check's is not.
    bool FArchiveDownload = false;
};
