#pragma once

#include "DocumentFile.h"

#include <QElapsedTimer>
#include <QPointer>

#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

// A progress dialog with "Annulla" for a long read: it shows only once the
// read has taken about half a second, and its button cancels the read. The
// readers report at least every megabyte, so it shows in time.
class TLoadProgress {
public:
    // Tests may shorten it.
    static inline int ShowAfterMs = 500;
    static constexpr int EventsEveryMs = 30;

    TLoadProgress(QWidget* parent, std::int64_t totalBytes);
    ~TLoadProgress();
    TLoadProgress(const TLoadProgress&) = delete;
    TLoadProgress& operator=(const TLoadProgress&) = delete;

    // What a reader calls with the bytes it read so far; false once
    // cancelled. A second pass over the file counts on from before.
    TReadProgress Callback(std::uint64_t before = 0);

private:
    bool Report(std::uint64_t bytes);

    QWidget* FParent;
    std::int64_t FTotal;
    QElapsedTimer FClock;
    QElapsedTimer FEventsSeen;
    std::unique_ptr<QProgressDialog> FDialog;
};
