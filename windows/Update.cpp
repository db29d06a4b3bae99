#include "Update.h"

#include "Ansi.h"
#include "CommandGuard.h"
#include "Dialogs.h"
#include "HomePage.h"
#include "IniFile.h"
#include "ProgramFolder.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Version 0.4 as major * 100 + minor.
constexpr int OwnVersionNumber = 4;

const char* const DescriptorName = "update.log";
const char* const DescriptorSection = "Tesselvo";

// major * 100 + minor in 32-bit arithmetic that wraps instead of overflowing.
int VersionNumber(int major, int minor)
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
    ProgressBar->hide();

    BtnAbort = new QPushButton(QStringLiteral("Abort Download"), this);
    BtnAbort->setGeometry(16, 120, 235, 17);
    BtnAbort->hide();
    ConnectClick(BtnAbort, this, &TFrmUpdate::BtnAbortClick);

    StaticText = new QLabel(Panel1);
    StaticText->setGeometry(0, 0, Panel1->width() - 80, 21);
    StaticText->setAlignment(Qt::AlignCenter);
    StaticText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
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

void TFrmUpdate::BtnSearchUpdateClick()
{
    try {
        FDownloader->Filename = ProgramFolder() + DescriptorName;
        FDownloader->URL = HomePageAddress() + u'/' + DescriptorName;
        AttachProgress();
        FDownloader->ExecuteTarget();
        // The local copy is read only after a fetch that raised nothing.
        if (QFile::exists(FDownloader->Filename))
            BtnDownload->setEnabled(ReadUpdateInfo());
    } catch (const std::exception&) {
        ShowConnectionProblem();
    }
}

bool TFrmUpdate::ReadUpdateInfo()
{
    const TIniFile descriptor(ProgramFolder() + DescriptorName);
    FRemoteName = FromAnsi(descriptor.ReadString(DescriptorSection, "Nomefile", ""));
    FRemotePath = FromAnsi(descriptor.ReadString(DescriptorSection, "Pathfile", ""));
    const int version = VersionNumber(descriptor.ReadInteger(DescriptorSection, "MajVersion", 0),
                                      descriptor.ReadInteger(DescriptorSection, "MinVersion", 0));
    if (version <= OwnVersionNumber) {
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
        Dialogs().SaveFileName(QStringLiteral("Archivi zip|.zip"), ProgramFolder() + name, name);
    if (!target)
        return;

    StaticText->setText(QStringLiteral("Attendere connessione in corso..."));
    ProgressBar->show();
    AttachProgress();
    FDownloader->URL = FRemotePath;
    FDownloader->Filename = *target;
    const QScopedValueRollback<bool> archive(FArchiveDownload, true);
    try {
        FDownloader->ExecuteTarget();
    } catch (const std::exception&) {
        ShowConnectionProblem();
    }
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
        ProgressBar->hide();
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
    if (QFile::exists(FDownloader->Filename))
        QFile::remove(FDownloader->Filename);
    FDownloader = std::make_unique<TDownLoadURL>();
}
