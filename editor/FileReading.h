#pragma once

#include "DocumentFile.h"
#include "LoadProgress.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class QLabel;
class QWidget;

// What the window shows while it reads a file, whatever its format: the
// state panel says "Lettura..." (its tooltip names the file) and, once the
// read has taken half a second, a progress dialog with "Annulla" follows
// it. The panel gets its word back when the reading ends.
class TFileReading {
public:
    TFileReading(QWidget* window, QLabel* statePanel, const QString& stateWord, const QString& name,
                 std::int64_t totalBytes);
    ~TFileReading();
    TFileReading(const TFileReading&) = delete;
    TFileReading& operator=(const TFileReading&) = delete;

    // What a reader calls with the bytes it read; false once cancelled. A
    // second pass over the file counts on from `before`.
    TReadProgress Callback(std::uint64_t before = 0) { return FProgress.Callback(before); }

private:
    QPointer<QLabel> FPanel;
    QString FStateWord;
    TLoadProgress FProgress;
};
