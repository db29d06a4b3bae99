// How long the window goes without seeing its events while a file opens or
// the copy kept aside is written, and how much memory the history holds:
//  - BM_OpenHugeFile: a 2 GB file (1 MB of rows, then a hole) opened
//    through the editor; the time until the progress dialog shows, and the
//    longest stretch without events after it, beside a plain read of 256 MB
//    of the same file (the yardstick).
//  - BM_AutoSaveCopy: the copy of a 1,000 x 30,000 picture written by the
//    timer; the longest stretch without events while it is made, beside the
//    same copy written at once (what the window used to do).
//  - BM_HistoryMemory: whole fills of a 1,000 x 30,000 picture; the most the
//    history held with the step being made (as counted), and the heap in use
//    after each fill above the picture's own (malloc's count), beside the
//    512 MB limit.
#include "AutoSave.h"
#include "HistoryBudget.h"
#include "LoadProgress.h"
#include "Main.h"
#include "Picture.h"
#include "ScriptedDialogs.h"
#include "StringGrid.h"

#include "QtBenchMain.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

namespace {

constexpr qint64 HugeFileBytes = qint64{2} << 30;

// Watches the event loop from a thread of its own: every millisecond it
// posts a call to the window's thread stamped with the time it was posted,
// and the longest wait for such a call to run is the longest the window
// could not repaint or take input. (A timer in the window's own thread
// would be starved or rounded by the other timers there.)
class TBusyWatch {
public:
    void Start()
    {
        FRunning = false;
        if (FPoster.joinable())
            FPoster.join();
        FLongest = 0;
        FLongestEnded = 0;
        FSince.start();
        FRunning = true;
        FPoster = std::thread([this] {
            while (FRunning) {
                const qint64 posted = FSince.nsecsElapsed();
                QMetaObject::invokeMethod(&FTarget, [this, posted] {
                    const qint64 now = FSince.nsecsElapsed();
                    if (now - posted > FLongest) {
                        FLongest = now - posted;
                        FLongestEnded = now;
                    }
                }, Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    double LongestMs() const { return static_cast<double>(FLongest) / 1e6; }
    // When the longest wait ended, from Start.
    double LongestEndedMs() const { return static_cast<double>(FLongestEnded) / 1e6; }
    void Stop()
    {
        FRunning = false;
        if (FPoster.joinable())
            FPoster.join();
        // The calls still queued run now, counted like the others.
        QApplication::processEvents();
    }
    ~TBusyWatch() { Stop(); }

private:
    QObject FTarget; // lives in the window's thread: the posted calls run there
    QElapsedTimer FSince;
    std::atomic<bool> FRunning{false};
    std::thread FPoster;
    qint64 FLongest = 0;
    qint64 FLongestEnded = 0;
};

// A picture of the largest size with a character and colours changing along
// each row, as drawings have them.
void FillLargest(TFrmMain& form)
{
    form.SELarghezza->setValue(TPicture::MaxCols);
    form.SEAltezza->setValue(TPicture::MaxRows);
    TPicture& picture = *form.FCanvas;
    for (int r = 1; r <= TPicture::MaxRows; ++r) {
        TCell* row = picture.RowForWrite(r, TPicture::MaxCols);
        for (int c = 0; c < TPicture::MaxCols; ++c)
            row[c] = TCell{static_cast<char32_t>(c % 7 == 0 ? 0x2580 : 'a' + c % 26),
                           static_cast<unsigned char>(c / 8 % 16), static_cast<unsigned char>(r % 16)};
    }
    picture.Changed(picture.Bounds());
    form.SetStateWord(QStringLiteral("Modificato"));
}

void BM_OpenHugeFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("huge.txt"));
    {
        QFile file(name);
        // Rows of text first, so the file opens as a document; the rest is a hole.
        std::string head;
        while (head.size() < (1u << 20))
            head += "\x03" "4,12Testo di una riga\r\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(head.data(), static_cast<qint64>(head.size())) < 0 ||
            !file.resize(HugeFileBytes)) {
            state.SkipWithError("cannot make the file");
            return;
        }
    }
    // The yardstick: reading 256 MB of the same file with plain reads.
    {
        QElapsedTimer clock;
        clock.start();
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY);
        std::vector<char> buffer(1 << 20);
        for (int i = 0; i < 256; ++i)
            if (::read(fd, buffer.data(), buffer.size()) <= 0)
                break;
        ::close(fd);
        state.counters["read_256MB_ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    TScriptedDialogs dialogs;
    TFrmMain form;
    form.show();
    QApplication::processEvents();
    TBusyWatch watch;
    for (auto _ : state) {
        QElapsedTimer clock;
        double shownMs = -1;
        double busyAfterShownMs = 0;
        // Once the dialog shows, the read goes on for two seconds with the
        // window watched, then "Annulla" is pressed.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QProgressDialog* dialog : form.findChildren<QProgressDialog*>()) {
                if (!dialog->isVisible())
                    continue;
                if (shownMs < 0) {
                    shownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                    watch.Start();
                } else if (clock.nsecsElapsed() / 1000000 > shownMs + 2000) {
                    busyAfterShownMs = watch.LongestMs();
                    dialog->cancel();
                }
            }
        });
        poll.start();
        clock.start();
        const bool opened = form.OpenDocument(name);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        poll.stop();
        watch.Stop();
        state.counters["dialog_shown_ms"] = shownMs;
        state.counters["longest_busy_after_ms"] = busyAfterShownMs;
        state.counters["cancelled"] = opened ? 0 : 1;
    }
}
BENCHMARK(BM_OpenHugeFile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_AutoSaveCopy(benchmark::State& state)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    TScriptedDialogs dialogs;
    TFrmMain form;
    form.show();
    FillLargest(form);
    QApplication::processEvents();
    // The yardstick: the same copy written at once.
    {
        QElapsedTimer clock;
        clock.start();
        form.AutoSaveNow();
        state.counters["at_once_ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    TBusyWatch watch;
    for (auto _ : state) {
        bool written = false;
        form.AutoSave().Written = [&](const QString&) { written = true; };
        QElapsedTimer clock;
        clock.start();
        watch.Start();
        form.AutoSave().Start(std::chrono::milliseconds(1));
        while (!written)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        form.AutoSave().Start();
        watch.Stop();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["longest_busy_ms"] = watch.LongestMs();
        state.counters["longest_ended_at_ms"] = watch.LongestEndedMs();
        state.counters["copy_ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
}
BENCHMARK(BM_AutoSaveCopy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_HistoryMemory(benchmark::State& state)
{
    TScriptedDialogs dialogs;
    TFrmMain form;
    FillLargest(form);
    form.ResetHistory(QStringLiteral("Modificato"));
    const std::size_t base = HeapInUse();
    std::size_t heapPeak = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            form.SetCurrentChar(i % 2 ? "x" : "y");
            form.StringGrid1->SetSelection(form.FPicture->Bounds());
            form.Riempi1Click();
            heapPeak = std::max(heapPeak, HeapInUse() - std::min(base, HeapInUse()));
        }
    }
    state.counters["counted_peak_MB"] = static_cast<double>(form.FHistory->Peak()) / (1 << 20);
    state.counters["heap_after_fill_MB"] = static_cast<double>(heapPeak) / (1 << 20);
    state.counters["limit_MB"] = static_cast<double>(form.FHistory->LimitBytes()) / (1 << 20);
}
BENCHMARK(BM_HistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
