/*
 * Downloads one http or https address into a file while the caller waits in a local event loop.
 * ExecuteTarget checks the address and hands it to a TDownloadRun, whose Run opens the file, sends
 * the request and starts the loop. Timer and network signals then drive the handlers, which either
 * move the transfer on or record why it ended and call Stop. FEnded is the state they share: once
 * it is set, later signals are ignored. Only after the loop has returned is the outcome thrown or
 * the file committed.
 */
#include "DownLoadURL.h"

#include "InputGate.h"
#include "StallWatch.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

namespace {

std::string Text(const QString& text) { return text.toStdString(); }

// The reports carry 32-bit amounts; larger files show as full.
std::uint32_t Clamp32(qint64 value)
{
    // An absent Content-Length reads as 0 and so is reported as an unknown total.
    if (value <= 0)
        return 0;
    // A body of 5000000000 bytes is reported as 4294967295 instead of wrapping round to a small
    // amount.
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
    // Only the address is trimmed, so blanks pasted around it do no harm to the strict parse
    // below.
    const QString trimmed = address.trimmed();
    constexpr TDownloadFailure badAddress = TDownloadFailure::Address;
    if (trimmed.isEmpty())
        throw EDownloadError("No address to download from", badAddress);
    // StrictMode rejects malformed text, where the default mode would try to repair it and might
    // ask for something else.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        throw EDownloadError("Invalid address '" + Text(trimmed) + "': " + Text(url.errorString()),
                             badAddress);
    if (!IsFollowedScheme(url))
        throw EDownloadError(
            "Only http and https addresses are downloaded: '" + Text(trimmed) + "'", badAddress);
    if (url.host().isEmpty())
        throw EDownloadError("Address without a host: '" + Text(trimmed) + "'", badAddress);
    return url;
}

// A reply without an HTTP status reads as 0 and therefore counts as no success.
bool IsSuccess(int status) { return status >= 200 && status < 300; }

// Qt refuses redirects to other schemes itself.
TDownloadFailure FailureOf(QNetworkReply::NetworkError error)
{
    // Both cases concern where the address leads, so they share the cause CheckedAddress uses; the
    // remaining errors count as connection trouble.
    switch (error) {
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::InsecureRedirectError:
        return TDownloadFailure::Address;
    default:
        return TDownloadFailure::Connection;
    }
}

// The least a window of the stall time-out must bring, at least one byte.
std::int64_t MinBytesPerWindow(const TDownLoadURL& download)
{
    // With the defaults this is 1.0 * 30000 / 1000 = 30 bytes per window. A rate of 0.01 gives
    // 0.3, rounded up to 1, and a rate of 0 also gives 1, so complete silence is a stall at
    // whatever rate is set.
    const double bytes = download.MinRate * static_cast<double>(download.StallTimeout.count()) / 1000.0;
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(bytes)));
}

// One run of a download: the request, its time-outs and the file being filled.
// Signal handlers never let an exception out; the first failure is kept and
// thrown by Run once the local event loop has returned.
class TDownloadRun {
public:
    // The stall limits are taken from the owner here and stay fixed for the run, while
    // ConnectTimeout and MaxSize are read from it when needed.
    TDownloadRun(TDownLoadURL& owner, QUrl url)
        : FOwner(owner)
        , FUrl(std::move(url))
        , FStallWatch(owner.StallTimeout.count(), MinBytesPerWindow(owner))
    {
    }

    void Run();
    // Ends the run at once; Run then throws the cancellation.
    void Cancel();

private:
    void Report(std::uint32_t progress, TURLDownloadStatus status, const QString& text);
    template <class Handler>
    void Guarded(Handler handler);
    void Fail(const QString& message, TDownloadFailure cause);
    void Stop();
    void RunLoop();
    void ThrowOutcome();

    void StartConnecting();
    void StartTransferring();
    void OnConnectTimeout();
    void OnStallCheck();
    void OnRedirected(const QUrl& target);
    void OnMetaData();
    void OnReadyRead();
    void OnFinished();

    TDownLoadURL& FOwner;
    QUrl FUrl;
    QEventLoop FLoop;
    QTimer FConnectTimer; // until the request has gone out
    QTimer FStallTimer;   // periodic checks of the transfer's rate
    QElapsedTimer FClock;
    TStallWatch FStallWatch;
    QSaveFile FFile;
    // Declared after the loop, the timers and the file, so it is destroyed before them and takes
    // the reply along.
    QNetworkAccessManager FManager;
    QNetworkReply* FReply = nullptr; // child of FManager

    bool FEnded = false;
    bool FBegun = false; // the final response's headers have arrived
    bool FCancelled = false;
    // Counts only bytes written to the file, so it serves for the progress, the size limit and the
    // final length check alike.
    qint64 FReceived = 0;
    std::uint32_t FProgressMax = 0;
    std::optional<std::pair<QString, TDownloadFailure>> FFailure;
    std::exception_ptr FHandlerFailure;
};

// Turns the handler's cancel flag into an exception. Code reached from a signal must therefore
// call this through Guarded; Run calls it directly, and there the exception goes straight to the
// caller.
void TDownloadRun::Report(std::uint32_t progress, TURLDownloadStatus status, const QString& text)
{
    if (!FOwner.OnDownloadProgress)
        return;
    bool cancel = false;
    FOwner.OnDownloadProgress(FOwner, progress, FProgressMax, status, text, cancel);
    if (cancel)
        throw EDownloadError("Download cancelled", TDownloadFailure::Cancelled);
}

// Runs code that may call the owner's progress handler. Whatever it throws is kept as it is, so
// ThrowOutcome can pass on the caller's own exception types unchanged.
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

void TDownloadRun::Fail(const QString& message, TDownloadFailure cause)
{
    // A second failure must not replace the first, which names the real cause.
    if (FEnded)
        return;
    FFailure.emplace(message, cause);
    Stop();
}

// Unlike Fail, this takes effect even when the run has already ended, and ThrowOutcome looks at it
// first.
void TDownloadRun::Cancel()
{
    // Also after the last data, as long as the file is not in place yet.
    FCancelled = true;
    Stop();
}

void TDownloadRun::Stop()
{
    // The reply is aborted once the loop has returned, outside its own signals.
    FEnded = true;
    FConnectTimer.stop();
    FStallTimer.stop();
    // Quitting a loop that is not running has no effect, which is why RunLoop tests FEnded before
    // it starts one.
    FLoop.quit();
}

// Called for the first request and again for each redirect, so every hop gets the full
// ConnectTimeout. The stall check pauses meanwhile, as no body is due yet.
void TDownloadRun::StartConnecting()
{
    FStallTimer.stop();
    FConnectTimer.start(FOwner.ConnectTimeout);
}

void TDownloadRun::StartTransferring()
{
    FConnectTimer.stop();
    // The window opens with the bytes counted so far, so time spent connecting is not held against
    // the transfer rate.
    FStallWatch.Begin(FClock.elapsed(), FReceived);
    FStallTimer.start(std::chrono::milliseconds(FStallWatch.CheckInterval()));
}

void TDownloadRun::OnConnectTimeout()
{
    Fail(QStringLiteral("Connection to %1 timed out").arg(FUrl.host()), TDownloadFailure::TimedOut);
}

void TDownloadRun::OnStallCheck()
{
    if (FStallWatch.Stalled(FClock.elapsed(), FReceived))
        Fail(QStringLiteral("Download from %1 stalled").arg(FUrl.host()),
             TDownloadFailure::Stalled);
}

void TDownloadRun::OnRedirected(const QUrl& target)
{
    if (!IsFollowedScheme(target)) {
        Fail(QStringLiteral("Redirect to '%1' refused: only http and https are followed")
                 .arg(target.toDisplayString()),
             TDownloadFailure::Address);
        return;
    }
    Guarded([&] {
        // Set before the report and the timer, so that later messages and time-outs name the new
        // host.
        FUrl = target;
        Report(0, dsRedirecting, target.toDisplayString());
        StartConnecting();
        // Under the user-verified policy Qt follows the redirect only on this signal. It comes
        // last: if the progress handler cancels, the exception skips it and the new address is not
        // requested.
        emit FReply->redirectAllowed();
    });
}

// May run several times in one download, for redirects as well as for the final response. Only the
// first successful response sets FBegun, which lets OnReadyRead store data.
void TDownloadRun::OnMetaData()
{
    const int status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Failing here, before FBegun is set, keeps the text of an error page out of the file.
    if (status >= 400) {
        Fail(QStringLiteral("HTTP status %1 %2")
                 .arg(status)
                 .arg(FReply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()),
             TDownloadFailure::HttpStatus);
        return;
    }
    if (!IsSuccess(status) || FBegun)
        return; // a redirect on its way, or headers seen already
    // Without the header this is 0 and passes the size check; OnReadyRead then enforces the limit
    // on what really arrives.
    const qint64 length = FReply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (FOwner.MaxSize > 0 && length > FOwner.MaxSize) {
        Fail(QStringLiteral("%1 announces %2 bytes, more than the %3 accepted")
                 .arg(FUrl.toDisplayString())
                 .arg(length)
                 .arg(FOwner.MaxSize),
             TDownloadFailure::TooLarge);
        return;
    }
    FBegun = true;
    FProgressMax = Clamp32(length);
    Guarded([&] { Report(0, dsBeginDownloadData, FUrl.toDisplayString()); });
}

void TDownloadRun::OnReadyRead()
{
    // Read even when the data is then dropped, so the body of a redirect does not stay in the
    // reply's buffer.
    const QByteArray data = FReply->readAll();
    if (data.isEmpty() || !FBegun)
        return; // the body of a response that is not the download
    // Tested before writing: with a limit of 100 and 90 bytes stored, a block of 20 fails and none
    // of it is written, while a block of 10 is still accepted.
    if (FOwner.MaxSize > 0 && FReceived + data.size() > FOwner.MaxSize) {
        Fail(QStringLiteral("%1 sends more than the %2 bytes accepted")
                 .arg(FUrl.toDisplayString())
                 .arg(FOwner.MaxSize),
             TDownloadFailure::TooLarge);
        return;
    }
    if (FFile.write(data) != data.size()) {
        Fail(QStringLiteral("Cannot write '%1': %2").arg(FOwner.Filename, FFile.errorString()),
             TDownloadFailure::Write);
        return;
    }
    // Counted before the report, so the handler sees an amount that includes this block.
    FReceived += data.size();
    FStallWatch.Arrived(FClock.elapsed(), FReceived);
    Guarded([&] { Report(Clamp32(FReceived), dsDownloadingData, FUrl.toDisplayString()); });
}

void TDownloadRun::OnFinished()
{
    // Takes in data still unread when the reply finishes, since the length check below needs the
    // full count. This can itself end the run, hence the test after it.
    OnReadyRead();
    if (FEnded)
        return;
    if (FReply->error() != QNetworkReply::NoError) {
        Fail(FReply->errorString(), FailureOf(FReply->error()));
        return;
    }
    const int status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // OnMetaData refuses only 400 and above, so a 304, for instance, is caught here.
    if (!IsSuccess(status)) {
        Fail(QStringLiteral("HTTP status %1 from %2").arg(status).arg(FUrl.toDisplayString()),
             TDownloadFailure::HttpStatus);
        return;
    }
    // The body is taken as sent (identity encoding), so its length must match.
    const QVariant length = FReply->header(QNetworkRequest::ContentLengthHeader);
    // A body of 900 bytes announced as 1000 fails. Without a length header there is nothing to
    // compare, and the end of the reply is taken as the end of the file.
    if (length.isValid() && length.toLongLong() != FReceived) {
        Fail(QStringLiteral("Incomplete download from %1: %2 of %3 bytes")
                 .arg(FUrl.toDisplayString())
                 .arg(FReceived)
                 .arg(length.toLongLong()),
             TDownloadFailure::Connection);
        return;
    }
    // Success ends the run like a failure does, but records nothing, so ThrowOutcome returns and
    // Run goes on to commit.
    Stop();
}

void TDownloadRun::RunLoop()
{
    // The progress report for dsConnecting may already have led to Cancel; its quit came before
    // the loop, which would otherwise run on.
    if (FEnded)
        return;
    if (FOwner.InputOpenTo) {
        const TUserInputGate gate(FOwner.InputOpenTo);
        FLoop.exec();
    } else {
        FLoop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

// A cancellation outranks anything recorded earlier, and an exception from a progress handler
// outranks a failure message.
void TDownloadRun::ThrowOutcome()
{
    if (FCancelled)
        throw EDownloadError("Download cancelled", TDownloadFailure::Cancelled);
    if (FHandlerFailure)
        std::rethrow_exception(FHandlerFailure);
    if (FFailure)
        throw EDownloadError(Text(FFailure->first), FFailure->second);
}

void TDownloadRun::Run()
{
    const auto cannotWrite = [this] {
        return EDownloadError(
            Text(QStringLiteral("Cannot write '%1': %2").arg(FOwner.Filename, FFile.errorString())),
            TDownloadFailure::Write);
    };
    if (FOwner.Filename.isEmpty())
        throw EDownloadError("No file to download to", TDownloadFailure::Write);
    FFile.setFileName(FOwner.Filename);
    // Opened before any request is made, so a target that cannot be written costs no network
    // traffic.
    if (!FFile.open(QIODevice::WriteOnly))
        throw cannotWrite();

    Report(0, dsConnecting, FUrl.host());

    QNetworkRequest request(FUrl);
    // Leaves each redirect to OnRedirected, which checks the scheme and restarts the connection
    // time-out.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // The file is stored exactly as served, and its length checked against the header.
    request.setRawHeader("Accept-Encoding", "identity");

    // Must run before the handlers are called, since they measure the stall window with it.
    FClock.start();
    FConnectTimer.setSingleShot(true);
    // FLoop is the context object of all these connections, so a single disconnect can cut the
    // reply off from the run.
    QObject::connect(&FConnectTimer, &QTimer::timeout, &FLoop, [this] { OnConnectTimeout(); });
    QObject::connect(&FStallTimer, &QTimer::timeout, &FLoop, [this] { OnStallCheck(); });
    FReply = FManager.get(request);
    // Once the run has ended (the loop may still be delivering), the reply is ignored.
    QObject::connect(FReply, &QNetworkReply::requestSent, &FLoop, [this] {
        if (!FEnded)
            StartTransferring();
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
    StartConnecting();

    RunLoop();

    // Must come before abort, which emits finished and would otherwise call back into a run that
    // is over.
    QObject::disconnect(FReply, nullptr, &FLoop, nullptr);
    if (!FReply->isFinished())
        FReply->abort();

    // Whatever ends the run unsuccessfully leaves the temporary file to be removed.
    ThrowOutcome();
    if (!FFile.commit())
        throw cannotWrite();
    Report(Clamp32(FReceived), dsEndDownloadData, FOwner.Filename);
}

} // namespace

void TDownLoadURL::ExecuteTarget()
{
    // A progress handler that runs an event loop could start another download.
    if (FRunning)
        throw EDownloadError("A download is already running");
    const QUrl url = CheckedAddress(URL);
    TDownloadRun run(*this, url);
    FRunning = true;
    // Set before Run, so a progress handler can call Cancel from the first report on.
    FCancelRun = [&run] { run.Cancel(); };
    struct TRunningFlag {
        TDownLoadURL& Owner;
        ~TRunningFlag()
        {
            Owner.FRunning = false;
            Owner.FCancelRun = nullptr;
        }
    } running{*this};
    run.Run();
}

void TDownLoadURL::Cancel()
{
    if (FCancelRun)
        FCancelRun();
}
