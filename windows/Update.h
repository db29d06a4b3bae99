#pragma once

#include "DownLoadURL.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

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
    QLabel* StaticText; // the status line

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
    // "Abort Download": removes the last download's file and starts afresh with
    // a new download action. Only while no download runs.
    void BtnAbortClick();

    TDownLoadURL& Downloader() { return *FDownloader; }
    const QString& RemotePath() const { return FRemotePath; }
    const QString& RemoteName() const { return FRemoteName; }

private:
    void FormCreate();
    void FormDestroy();
    void CreateComponents();
    void AttachProgress();
    void ShowConnectionProblem();

    std::unique_ptr<TDownLoadURL> FDownloader;
    QString FRemotePath; // "Pathfile" of the descriptor last read
    QString FRemoteName; // "Nomefile" of the descriptor last read
    // Set while the archive runs, so its end is announced; the check's is not.
    bool FArchiveDownload = false;
};
