#pragma once

#include "DocumentFile.h"

#include <QElapsedTimer>
#include <QPointer>

#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

// A progress dialog with "Annulla" for a long read: it shows only once the
// read has taken about half a second, and its button cancels the read.
class TLoadProgress {
public:
    static constexpr int ShowAfterMs = 500;

    TLoadProgress(QWidget* parent, std::int64_t totalBytes);
    ~TLoadProgress();
    TLoadProgress(const TLoadProgress&) = delete;
    TLoadProgress& operator=(const TLoadProgress&) = delete;

    // What the reader calls with the bytes read so far; false once cancelled.
    TReadProgress Callback();

private:
    bool Report(std::uint64_t bytes);

    QWidget* FParent;
    std::int64_t FTotal;
    QElapsedTimer FClock;
    std::unique_ptr<QProgressDialog> FDialog;
};
