#include "Update.h"

#include "Ansi.h"
#include "CommandGuard.h"
#include "Dialogs.h"
#include "HomePage.h"
#include "IniFile.h"
#include "ProgramFolder.h"
#include "UserPlaces.h"
#include "StatusLine.h"
#include "ver.h"

#include <QFile>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const char* const DescriptorName = "update.log";
const char* const DescriptorSection = "Tesselvo";

// The descriptor is kept in the user's cache folder: the program's own folder
// may not be writable (an installed program).
QString DescriptorFile()
{
    return UserPlaces::CacheFolder() + QLatin1String(DescriptorName);
}

// major * 100 + minor in 32-bit arithmetic that wraps instead of overflowing.
int ReleaseNumber(int major, int minor)
{
    return static_cast<int>(static_cast<std::uint32_t>(major) * 100u +
                            static_cast<std::uint32_t>(minor));
}

// The descriptor's archive name may carry folders ("..\\..\\x.zip"); only its
// last part is ever proposed as the name to save under.
QString BareFileName(const QString& name)
{
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const QString bare = name.mid(cut + 1);
    return bare == u"." || bare == u".." ? QString() : bare;
}

int ClampToInt(std::uint32_t value)
{
    return static_cast<int>(std::min<std::uint32_t>(value, std::numeric_limits<int>::max()));
}

// Runs a button's command behind the guard, so no failure reaches the event loop.
template <class Handler>
void ConnectClick(QPushButton* button, TFrmUpdate* form, Handler handler)
{
    QObject::connect(button, &QPushButton::clicked, form,
                     [form, handler] { RunGuarded([form, handler] { (form->*handler)(); }); });
}

} // namespace

TFrmUpdate::TFrmUpdate(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Controlla aggiornamenti"));
    setModal(false);
    setFixedSize(264, 181);
    // The small face of the editor window, so the texts fit their places.
    QFont smaller = font();
    smaller.setPointSize(8);
    setFont(smaller);
    if (const QScreen* desktop = QGuiApplication::primaryScreen())
        move(desktop->availableGeometry().center() - rect().center());
    CreateComponents();
    FormCreate();
}

TFrmUpdate::~TFrmUpdate() { FormDestroy(); }

void TFrmUpdate::CreateComponents()
{
    BtnSearchUpdate = new QPushButton(QStringLiteral("Cerca Aggiornamenti"), this);
    BtnSearchUpdate->setGeometry(16, 24, 233, 17);
    ConnectClick(BtnSearchUpdate, this, &TFrmUpdate::BtnSearchUpdateClick);

    BtnDownload = new QPushButton(QStringLiteral(">> Download Now <<"), this);
    BtnDownload->setGeometry(16, 72, 233, 17);
    BtnDownload->setEnabled(false);
    ConnectClick(BtnDownload, this, &TFrmUpdate::BtnDownloadClick);

    Panel1 = new QWidget(this);
    Panel1->setGeometry(0, height() - 21, width(), 21);

    ProgressBar = new QProgressBar(Panel1);
    ProgressBar->setGeometry(Panel1->width() - 80, 0, 80, 21);
    ProgressBar->setTextVisible(false);

    BtnAbort = new QPushButton(QStringLiteral("Abort Download"), this);
    BtnAbort->setGeometry(16, 120, 235, 17);
    BtnAbort->hide();
    ConnectClick(BtnAbort, this, &TFrmUpdate::BtnAbortClick);

    StaticText = new TStatusLine(Panel1);
    StaticText->setGeometry(0, 0, Panel1->width(), 21);
    StaticText->setAlignment(Qt::AlignCenter);
    StaticText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ShowProgressBar(false);
}

// The status line fills the panel left of the bar, and the whole panel while
// the bar is hidden.
void TFrmUpdate::ShowProgressBar(bool shown)
{
    ProgressBar->setVisible(shown);
    StaticText->resize(Panel1->width() - (shown ? ProgressBar->width() : 0), StaticText->height());
}

void TFrmUpdate::FormCreate() { FDownloader = std::make_unique<TDownLoadURL>(); }

void TFrmUpdate::FormDestroy() { FDownloader.reset(); }

void TFrmUpdate::ShowAndRaise()
{
    show();
    raise();
    activateWindow();
}

void TFrmUpdate::AttachProgress()
{
    FDownloader->OnDownloadProgress = [this](TDownLoadURL& sender, std::uint32_t progress,
                                             std::uint32_t progressMax, TURLDownloadStatus status,
                                             const QString& text, bool& cancel) {
        DownloadProgress(sender, progress, progressMax, status, text, cancel);
    };
}

void TFrmUpdate::ShowConnectionProblem()
{
    Dialogs().MessageDlg(
        QStringLiteral("Problemi di connessione. Probabilmente non sei connesso a Internet.\n"
                       "Prova a eseguire l'operazione dopo esserti collegato."),
        TDialogs::TMsgKind::Information, {TDialogs::TMsgButton::Ok});
}

QString TFrmUpdate::FailureText(const std::exception& failure)
{
    const auto* download = dynamic_cast<const EDownloadError*>(&failure);
    switch (download ? download->Cause() : TDownloadFailure::Connection) {
    case TDownloadFailure::Address: return QStringLiteral("Indirizzo non valido");
    case TDownloadFailure::Connection: return QStringLiteral("Connessione non riuscita");
    case TDownloadFailure::TimedOut: return QStringLiteral("Il server non risponde");
    case TDownloadFailure::Stalled: return QStringLiteral("Trasferimento bloccato");
    case TDownloadFailure::HttpStatus: return QStringLiteral("Errore del server");
    case TDownloadFailure::TooLarge: return QStringLiteral("File troppo grande");
    case TDownloadFailure::Write: return QStringLiteral("Impossibile salvare il file");
    case TDownloadFailure::Cancelled: return QStringLiteral("Download interrotto");
    }
    return QStringLiteral("Connessione non riuscita");
}

// A cancelled download was the user's wish: it is not a connection problem.
void TFrmUpdate::ReportFailure(const std::exception& failure)
{
    const auto* download = dynamic_cast<const EDownloadError*>(&failure);
    if (!download || download->Cause() != TDownloadFailure::Cancelled)
        ShowConnectionProblem();
    StaticText->setText(FailureText(failure));
    ShowProgressBar(false);
}

bool TFrmUpdate::RunDownload()
{
    AttachProgress();
    FDownloader->InputOpenTo = BtnAbort;
    BtnAbort->show();
    BtnAbort->setFocus();
    try {
        FDownloader->ExecuteTarget();
        BtnAbort->hide();
        return true;
    } catch (const std::exception& failure) {
        BtnAbort->hide();
        ReportFailure(failure);
        return false;
    }
}

void TFrmUpdate::BtnSearchUpdateClick()
{
    // A new check forgets the last one's archive until its answer is in.
    BtnDownload->setEnabled(false);
    FDownloader->Filename = DescriptorFile();
    FDownloader->URL = HomePageAddress() + u'/' + DescriptorName;
    FDownloader->MaxSize = MaxDescriptorSize;
    if (!RunDownload())
        return;
    try {
        // The local copy is read only after a fetch that raised nothing.
        if (QFile::exists(FDownloader->Filename))
            BtnDownload->setEnabled(ReadUpdateInfo());
    } catch (const std::exception& failure) {
        ReportFailure(failure);
    }
}

bool TFrmUpdate::ReadUpdateInfo()
{
    const TIniFile descriptor(DescriptorFile());
    FRemoteName = FromAnsi(descriptor.ReadString(DescriptorSection, "Nomefile", ""));
    FRemotePath = FromAnsi(descriptor.ReadString(DescriptorSection, "Pathfile", ""));
    const int version = ReleaseNumber(descriptor.ReadInteger(DescriptorSection, "MajVersion", 0),
                                      descriptor.ReadInteger(DescriptorSection, "MinVersion", 0));
    if (version <= VersionNumber) {
        StaticText->setText(QStringLiteral("Non ci sono nuove versioni"));
        return false;
    }
    StaticText->setText(
        QStringLiteral("Ultima Versione Disponibile: %1.%2").arg(version / 100).arg(version % 100));
    return true;
}

void TFrmUpdate::BtnDownloadClick()
{
    const QString name = BareFileName(FRemoteName);
    const std::optional<QString> target =
        Dialogs().SaveFileName(QStringLiteral("Archivi zip|.zip"), UserPlaces::DownloadFolder() + name, name);
    if (!target)
        return;

    StaticText->setText(QStringLiteral("Attendere connessione in corso..."));
    ShowProgressBar(true);
    FDownloader->URL = FRemotePath;
    FDownloader->Filename = *target;
    FDownloader->MaxSize = 0; // an archive may be of any size; the user can abort it
    const QScopedValueRollback<bool> archive(FArchiveDownload, true);
    RunDownload();
}

void TFrmUpdate::DownloadProgress(TDownLoadURL&, std::uint32_t Progress, std::uint32_t ProgressMax,
                                  TURLDownloadStatus StatusCode, const QString&, bool&)
{
    ProgressBar->setMaximum(ClampToInt(ProgressMax));
    ProgressBar->setValue(ClampToInt(Progress));
    if (StatusCode == dsDownloadingData)
        StaticText->setText(QStringLiteral("Download in progress..."));
    if (StatusCode == dsEndDownloadData) {
        StaticText->setText(QStringLiteral("Completato"));
        ShowProgressBar(false);
        BtnAbort->hide(); // nothing left to abort
        if (FArchiveDownload) {
            repaint();
            Dialogs().MessageDlg(
                QStringLiteral("Il File è stato scaricato correttamente.\n"
                               "Scompatta il file e dopo aver chiuso l'applicazione corrente "
                               "puoi eseguire l'installazione\n"
                               "Alla Prossimaaaaaaaa"),
                TDialogs::TMsgKind::Information, {TDialogs::TMsgButton::Ok});
            hide();
        }
    }
    // The download holds the thread: the window shows its new state only if painted now.
    repaint();
}

void TFrmUpdate::BtnAbortClick()
{
    if (Dialogs().MessageDlg(QStringLiteral("Sei sicuro di voler interrompere il download?"),
                             TDialogs::TMsgKind::Warning,
                             {TDialogs::TMsgButton::Yes, TDialogs::TMsgButton::No}) !=
        TDialogs::TMsgButton::Yes)
        return;
    // A running download keeps its action (it is in use further up the
    // stack); stopping it leaves any earlier file as it was.
    if (FDownloader->Running()) {
        FDownloader->Cancel();
        return;
    }
    if (QFile::exists(FDownloader->Filename))
        QFile::remove(FDownloader->Filename);
    FDownloader = std::make_unique<TDownLoadURL>();
}
