#include "DownLoadURL.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <exception>
#include <limits>
#include <optional>

namespace {

std::string Text(const QString& text) { return text.toStdString(); }

// The reports carry 32-bit amounts; larger files show as full.
std::uint32_t Clamp32(qint64 value)
{
    if (value <= 0)
        return 0;
    if (value > std::numeric_limits<std::uint32_t>::max())
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

bool IsFollowedScheme(const QUrl& url)
{
    // QUrl keeps schemes in lower case.
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

QUrl CheckedAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        throw EDownloadError("No address to download from");
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        throw EDownloadError("Invalid address '" + Text(trimmed) + "': " + Text(url.errorString()));
    if (!IsFollowedScheme(url))
        throw EDownloadError("Only http and https addresses are downloaded: '" + Text(trimmed) +
                             "'");
    if (url.host().isEmpty())
        throw EDownloadError("Address without a host: '" + Text(trimmed) + "'");
    return url;
}

bool IsSuccess(int status) { return status >= 200 && status < 300; }

// One run of a download: the request, its time-outs and the file being filled.
// Signal handlers never let an exception out; the first failure is kept and
// thrown by Run once the local event loop has returned.
class TDownloadRun {
public:
    TDownloadRun(TDownLoadURL& owner, QUrl url) : FOwner(owner), FUrl(std::move(url)) {}

    void Run();

private:
    enum class TPhase { Connecting, Transferring };

    void Report(std::uint32_t progress, TURLDownloadStatus status, const QString& text);
    template <class Handler>
    void Guarded(Handler handler);
    void Fail(const QString& message);
    void Stop();

    void StartTimer(TPhase phase);
    void OnTimeout();
    void OnRedirected(const QUrl& target);
    void OnMetaData();
    void OnReadyRead();
    void OnFinished();

    TDownLoadURL& FOwner;
    QUrl FUrl;
    QEventLoop FLoop;
    QTimer FTimer;
    QSaveFile FFile;
    QNetworkAccessManager FManager;
    QNetworkReply* FReply = nullptr; // child of FManager

    TPhase FPhase = TPhase::Connecting;
    bool FEnded = false;
    bool FBegun = false; // the final response's headers have arrived
    qint64 FReceived = 0;
    std::uint32_t FProgressMax = 0;
    std::optional<QString> FFailure;
    std::exception_ptr FHandlerFailure;
};

void TDownloadRun::Report(std::uint32_t progress, TURLDownloadStatus status, const QString& text)
{
    if (!FOwner.OnDownloadProgress)
        return;
    bool cancel = false;
    FOwner.OnDownloadProgress(FOwner, progress, FProgressMax, status, text, cancel);
    if (cancel)
        throw EDownloadError("Download cancelled");
}

template <class Handler>
void TDownloadRun::Guarded(Handler handler)
{
    if (FEnded)
        return;
    try {
        handler();
    } catch (...) {
        FHandlerFailure = std::current_exception();
        Stop();
    }
}

void TDownloadRun::Fail(const QString& message)
{
    if (FEnded)
        return;
    FFailure = message;
    Stop();
}

void TDownloadRun::Stop()
{
    // The reply is aborted once the loop has returned, outside its own signals.
    FEnded = true;
    FTimer.stop();
    FLoop.quit();
}

void TDownloadRun::StartTimer(TPhase phase)
{
    FPhase = phase;
    FTimer.start(phase == TPhase::Connecting ? FOwner.ConnectTimeout : FOwner.StallTimeout);
}

void TDownloadRun::OnTimeout()
{
    if (FPhase == TPhase::Connecting)
        Fail(QStringLiteral("Connection to %1 timed out").arg(FUrl.host()));
    else
        Fail(QStringLiteral("Download from %1 stalled").arg(FUrl.host()));
}

void TDownloadRun::OnRedirected(const QUrl& target)
{
    if (!IsFollowedScheme(target)) {
        Fail(QStringLiteral("Redirect to '%1' refused: only http and https are followed")
                 .arg(target.toDisplayString()));
        return;
    }
    Guarded([&] {
        FUrl = target;
        Report(0, dsRedirecting, target.toDisplayString());
        StartTimer(TPhase::Connecting);
        emit FReply->redirectAllowed();
    });
}

void TDownloadRun::OnMetaData()
{
    const int status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) {
        Fail(QStringLiteral("HTTP status %1 %2")
                 .arg(status)
                 .arg(FReply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
        return;
    }
    if (!IsSuccess(status) || FBegun)
        return; // a redirect on its way, or headers seen already
    FBegun = true;
    FProgressMax = Clamp32(FReply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    Guarded([&] {
        StartTimer(TPhase::Transferring);
        Report(0, dsBeginDownloadData, FUrl.toDisplayString());
    });
}

void TDownloadRun::OnReadyRead()
{
    const QByteArray data = FReply->readAll();
    if (data.isEmpty() || !FBegun)
        return; // the body of a response that is not the download
    if (FFile.write(data) != data.size()) {
        Fail(QStringLiteral("Cannot write '%1': %2").arg(FOwner.Filename, FFile.errorString()));
        return;
    }
    FReceived += data.size();
    Guarded([&] {
        StartTimer(TPhase::Transferring);
        Report(Clamp32(FReceived), dsDownloadingData, FUrl.toDisplayString());
    });
}

void TDownloadRun::OnFinished()
{
    OnReadyRead();
    if (FEnded)
        return;
    if (FReply->error() != QNetworkReply::NoError) {
        Fail(FReply->errorString());
        return;
    }
    const int status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!IsSuccess(status)) {
        Fail(QStringLiteral("HTTP status %1 from %2").arg(status).arg(FUrl.toDisplayString()));
        return;
    }
    // The body is taken as sent (identity encoding), so its length must match.
    const QVariant length = FReply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != FReceived) {
        Fail(QStringLiteral("Incomplete download from %1: %2 of %3 bytes")
                 .arg(FUrl.toDisplayString())
                 .arg(FReceived)
                 .arg(length.toLongLong()));
        return;
    }
    FEnded = true;
    FTimer.stop();
    FLoop.quit();
}

void TDownloadRun::Run()
{
    if (FOwner.Filename.isEmpty())
        throw EDownloadError("No file to download to");
    FFile.setFileName(FOwner.Filename);
    if (!FFile.open(QIODevice::WriteOnly))
        throw EDownloadError(Text(
            QStringLiteral("Cannot write '%1': %2").arg(FOwner.Filename, FFile.errorString())));

    Report(0, dsConnecting, FUrl.host());

    QNetworkRequest request(FUrl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // The file is stored exactly as served, and its length checked against the header.
    request.setRawHeader("Accept-Encoding", "identity");

    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, &FLoop, [this] { OnTimeout(); });
    FReply = FManager.get(request);
    // Once the run has ended (the loop may still be delivering), the reply is ignored.
    QObject::connect(FReply, &QNetworkReply::requestSent, &FLoop, [this] {
        if (!FEnded)
            StartTimer(TPhase::Transferring);
    });
    QObject::connect(FReply, &QNetworkReply::redirected, &FLoop, [this](const QUrl& target) {
        if (!FEnded)
            OnRedirected(target);
    });
    QObject::connect(FReply, &QNetworkReply::metaDataChanged, &FLoop, [this] {
        if (!FEnded)
            OnMetaData();
    });
    QObject::connect(FReply, &QNetworkReply::readyRead, &FLoop, [this] {
        if (!FEnded)
            OnReadyRead();
    });
    QObject::connect(FReply, &QNetworkReply::finished, &FLoop, [this] {
        if (!FEnded)
            OnFinished();
    });
    StartTimer(TPhase::Connecting);

    if (!FEnded)
        FLoop.exec(QEventLoop::ExcludeUserInputEvents);

    QObject::disconnect(FReply, nullptr, &FLoop, nullptr);
    if (!FReply->isFinished())
        FReply->abort();

    if (FHandlerFailure)
        std::rethrow_exception(FHandlerFailure);
    if (FFailure)
        throw EDownloadError(Text(*FFailure));
    if (!FFile.commit())
        throw EDownloadError(Text(
            QStringLiteral("Cannot write '%1': %2").arg(FOwner.Filename, FFile.errorString())));
    Report(Clamp32(FReceived), dsEndDownloadData, FOwner.Filename);
}

} // namespace

void TDownLoadURL::ExecuteTarget()
{
    // A progress handler that runs an event loop could start another download.
    if (FRunning)
        throw EDownloadError("A download is already running");
    const QUrl url = CheckedAddress(URL);
    FRunning = true;
    struct TRunningFlag {
        bool& Flag;
        ~TRunningFlag() { Flag = false; }
    } running{FRunning};
    TDownloadRun(*this, url).Run();
}
