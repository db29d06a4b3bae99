#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// The stage a download has reached, in the order of the system URL library's
// bind states (less one). Callers react to dsDownloadingData and
// dsEndDownloadData; the others only say where a download stands.
enum TURLDownloadStatus {
    dsFindingResource,   // 0
    dsConnecting,        // 1
    dsRedirecting,       // 2
    dsBeginDownloadData, // 3
    dsDownloadingData,   // 4
    dsEndDownloadData,   // 5
};

// What made a download fail, for callers that tell the user.
enum class TDownloadFailure {
    Address,    // not an http or https address, or a redirect elsewhere
    Connection, // refused, dropped, unreadable reply
    TimedOut,   // the connection did not open in time
    Stalled,    // too little data for too long
    HttpStatus, // the server answered with an error status
    TooLarge,   // more data than the download accepts
    Write,      // the local file cannot be written
    Cancelled,  // stopped by the program or the user
};

// Every failure of a download, whatever its cause.
class EDownloadError : public std::runtime_error {
public:
    explicit EDownloadError(const std::string& message,
                            TDownloadFailure cause = TDownloadFailure::Connection)
        : std::runtime_error(message), FCause(cause)
    {
    }
    TDownloadFailure Cause() const { return FCause; }

private:
    TDownloadFailure FCause;
};

class TDownLoadURL;

// Progress report: amount so far, expected total (0 when the server does not
// say), the stage, a short description of the stage, and a flag the handler
// may set to stop the download (which then fails).
using TDownloadProgressEvent =
    std::function<void(TDownLoadURL& Sender, std::uint32_t Progress, std::uint32_t ProgressMax,
                       TURLDownloadStatus StatusCode, const QString& StatusText, bool& Cancel)>;

// Downloads one http or https address to a local file. ExecuteTarget blocks
// the caller until the download has ended: it runs a local event loop in
// which windows keep repainting while the user cannot start anything else.
// User input stays queued, or, when InputOpenTo names a widget (an abort
// button), reaches that widget alone and is dropped elsewhere. Progress is
// reported on the calling thread.
//
// The file is written through a temporary file beside it and replaces the
// target only once everything has arrived, so a failed download leaves an
// existing file untouched and no partial file behind.
class TDownLoadURL {
public:
    static constexpr std::chrono::milliseconds DefaultConnectTimeout{15000};
    static constexpr std::chrono::milliseconds DefaultStallTimeout{30000};
    static constexpr double DefaultMinRate = 1.0;

    QString URL;
    QString Filename;
    TDownloadProgressEvent OnDownloadProgress;

    // Time allowed for the connection to open and the request to go out.
    std::chrono::milliseconds ConnectTimeout = DefaultConnectTimeout;
    // Once the request has gone out, every span of StallTimeout must bring at
    // least MinRate bytes per second on average; less (silence, or a trickle)
    // counts as a stall.
    std::chrono::milliseconds StallTimeout = DefaultStallTimeout;
    double MinRate = DefaultMinRate;
    // The largest body accepted, in bytes; 0 for no limit.
    qint64 MaxSize = 0;
    // The one widget that keeps taking user input while the download runs.
    QPointer<QWidget> InputOpenTo;

    TDownLoadURL() = default;
    TDownLoadURL(const TDownLoadURL&) = delete;
    TDownLoadURL& operator=(const TDownLoadURL&) = delete;

    // Runs the download of URL into Filename. dsEndDownloadData is reported
    // after the file is in place and before this returns. Throws
    // EDownloadError on any failure.
    void ExecuteTarget();

    // Stops the running download at once: ExecuteTarget throws EDownloadError
    // with the cause Cancelled, leaving the file as it was before and no
    // partial file. Does nothing when no download runs.
    void Cancel();
    bool Running() const { return FRunning; }

private:
    bool FRunning = false;
    std::function<void()> FCancelRun; // set while a download runs
};
