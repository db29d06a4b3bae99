#pragma once

#include <QString>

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

// Every failure of a download, whatever its cause.
class EDownloadError : public std::runtime_error {
public:
    explicit EDownloadError(const std::string& message) : std::runtime_error(message) {}
};

class TDownLoadURL;

// Progress report: amount so far, expected total (0 when the server does not
// say), the stage, a short description of the stage, and a flag the handler
// may set to stop the download (which then fails).
using TDownloadProgressEvent =
    std::function<void(TDownLoadURL& Sender, std::uint32_t Progress, std::uint32_t ProgressMax,
                       TURLDownloadStatus StatusCode, const QString& StatusText, bool& Cancel)>;

// Downloads one http or https address to a local file. ExecuteTarget blocks
// the caller until the download has ended: it runs a local event loop that
// leaves user input queued, so windows keep repainting while the user cannot
// start anything else. Progress is reported on the calling thread.
//
// The file is written through a temporary file beside it and replaces the
// target only once everything has arrived, so a failed download leaves an
// existing file untouched and no partial file behind.
class TDownLoadURL {
public:
    static constexpr std::chrono::milliseconds DefaultConnectTimeout{15000};
    static constexpr std::chrono::milliseconds DefaultStallTimeout{30000};

    QString URL;
    QString Filename;
    TDownloadProgressEvent OnDownloadProgress;

    // Time allowed for the connection to open and the request to go out.
    std::chrono::milliseconds ConnectTimeout = DefaultConnectTimeout;
    // Longest silence allowed once the request has gone out.
    std::chrono::milliseconds StallTimeout = DefaultStallTimeout;

    TDownLoadURL() = default;
    TDownLoadURL(const TDownLoadURL&) = delete;
    TDownLoadURL& operator=(const TDownLoadURL&) = delete;

    // Runs the download of URL into Filename. dsEndDownloadData is reported
    // after the file is in place and before this returns. Throws
    // EDownloadError on any failure.
    void ExecuteTarget();

private:
    bool FRunning = false;
};
