#include "LoadProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

namespace {

// The dialog counts in KiB, so files of any size fit its int range.
int Kib(std::uint64_t bytes)
{
    return static_cast<int>(std::min<std::uint64_t>(bytes / 1024, 0x7fffffff));
}

} // namespace

TLoadProgress::TLoadProgress(QWidget* parent, std::int64_t totalBytes)
    : FParent(parent), FTotal(std::max<std::int64_t>(totalBytes, 0))
{
    FClock.start();
}

TLoadProgress::~TLoadProgress() = default;

TReadProgress TLoadProgress::Callback(std::uint64_t before)
{
    return [this, before](std::uint64_t bytes) { return Report(before + bytes); };
}

bool TLoadProgress::Report(std::uint64_t bytes)
{
    if (!FDialog) {
        if (FClock.elapsed() < ShowAfterMs)
            return true;
        FDialog = std::make_unique<QProgressDialog>(QStringLiteral("Caricamento del disegno..."),
                                                    QStringLiteral("Annulla"), 0, Kib(FTotal), FParent);
        FDialog->setWindowModality(Qt::WindowModal);
        FDialog->setMinimumDuration(0);
        FDialog->setAutoReset(false);
        FDialog->setAutoClose(false);
    }
    // Only the dialog takes input meanwhile; the window repaints. Readers
    // report often: the events are seen to some 30 times a second.
    if (FEventsSeen.isValid() && FEventsSeen.elapsed() < EventsEveryMs)
        return true;
    FEventsSeen.start();
    FDialog->setValue(std::min(Kib(bytes), FDialog->maximum()));
    QApplication::processEvents();
    return !FDialog->wasCanceled();
}
