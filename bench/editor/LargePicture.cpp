// The editor window with the tallest real picture in it (226 x 9,589 cells
// of half blocks, 2.8 MB): opening it up to the first painted frame, a full
// repaint of the view at the top, middle and end of the picture beside a
// QTableWidget showing the same cells, one paint step (a cell painted with
// the keyboard, with everything the window updates after it) and one cursor
// step. Beside it the largest picture, 1,000 x 30,000 Windows-1252 cells
// with one character beyond ASCII in its last row: a cursor step, and the
// open to the first paint beside the model's own read of the same file.
#include "BenchPictures.h"
#include "DocumentFile.h"
#include "Main.h"
#include "Palettes.h"
#include "Picture.h"
#include "ScriptedDialogs.h"
#include "StringGrid.h"
#include "document/Document.h"

#include "QtBenchMain.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <fstream>
#include <memory>

namespace {

// Bytes written once into a file of a folder of their own.
struct TBenchFile {
    TBenchFile(const QString& name, const std::string& bytes)
    {
        QFile file(Dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        Path = file.fileName();
        Size = static_cast<qint64>(bytes.size());
    }
    QTemporaryDir Dir;
    QString Path;
    qint64 Size = 0;
};

// The picture as a file.
const TBenchFile& PictureFile()
{
    static const TBenchFile file(QStringLiteral("halfblocks.txt"),
                                 BenchPictures::FileOf(BenchPictures::HalfBlocks()));
    return file;
}

// The largest picture in Windows-1252: letters in a few colours, and one
// "é" in the last row, so its encoding is found only there.
std::string AnsiPictureBytes()
{
    std::string bytes;
    bytes.reserve(32u << 20);
    for (int row = 1; row <= TPicture::MaxRows; ++row) {
        for (int col = 0; col < TPicture::MaxCols; col += 50) {
            bytes += "\x03";
            bytes += std::to_string((row + col / 50) % 16);
            bytes += std::string(50, static_cast<char>('a' + (row + col) % 26));
        }
        if (row == TPicture::MaxRows)
            bytes.back() = '\xE9';
        bytes += "\r\n";
    }
    return bytes;
}

const TBenchFile& AnsiFile()
{
    static const TBenchFile file(QStringLiteral("ansi.txt"), AnsiPictureBytes());
    return file;
}

// A shown editor window of the usual size.
struct TWindow {
    TWindow()
    {
        Form.resize(1000, 700);
        // The classic 12 x 16 cells: the size the QTableWidget beside it is given.
        Form.StringGrid1->SetCellShape(ECellShape::Classic);
        Form.show();
        QApplication::processEvents();
    }
    bool Open()
    {
        Dialogs.OpenAnswers.push_back(PictureFile().Path);
        Form.Apri1Click();
        return Form.FPicture->Cols() == 226 && Form.FPicture->Rows() == 9589;
    }
    bool OpenAnsi()
    {
        Dialogs.OpenAnswers.push_back(AnsiFile().Path);
        Form.Apri1Click();
        return Form.FPicture->Cols() == TPicture::MaxCols && Form.FPicture->Rows() == TPicture::MaxRows;
    }
    void ScrollTo(int row) { Form.StringGrid1->verticalScrollBar()->setValue(row); }

    TScriptedDialogs Dialogs;
    TFrmMain Form;
};

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_OpenToFirstPaint(benchmark::State& state)
{
    TWindow window;
    for (auto _ : state) {
        if (!window.Open()) {
            state.SkipWithError("the picture did not open whole");
            return;
        }
        window.Form.StringGrid1->viewport()->repaint();
    }
    state.SetBytesProcessed(state.iterations() * PictureFile().Size);
    state.counters["peak_MB"] = static_cast<double>(PeakKilobytes()) / 1024.0;
    state.counters["picture_MB"] = static_cast<double>(window.Form.FPicture->Bytes()) / 1e6;
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

// The view scrolled to the first row, the middle or near the end (0, 1, 2).
int ScrollRow(int where)
{
    return where == 0 ? 1 : where == 1 ? 4800 : 9560;
}

void BM_RepaintGrid(benchmark::State& state)
{
    TWindow window;
    if (!window.Open()) {
        state.SkipWithError("the picture did not open whole");
        return;
    }
    window.ScrollTo(ScrollRow(static_cast<int>(state.range(0))));
    for (auto _ : state)
        window.Form.StringGrid1->viewport()->repaint();
}
BENCHMARK(BM_RepaintGrid)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Nine empty layers over the picture, the top one active: ten in all.
void AddNineLayers(TFrmMain& form)
{
    for (int i = 0; i < 9; ++i)
        form.NuovoLivello1Click();
}

// The same view with the picture under nine more layers (0, 1, 2 as above),
// beside BM_RepaintGrid in the same run.
void BM_RepaintTenLayers(benchmark::State& state)
{
    TWindow window;
    if (!window.Open()) {
        state.SkipWithError("the picture did not open whole");
        return;
    }
    AddNineLayers(window.Form);
    window.ScrollTo(ScrollRow(static_cast<int>(state.range(0))));
    for (auto _ : state)
        window.Form.StringGrid1->viewport()->repaint();
}
BENCHMARK(BM_RepaintTenLayers)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Switching from a small document's tab to the tab of the picture, up to
// its first painted frame.
void BM_SwitchToTabFirstPaint(benchmark::State& state)
{
    TWindow window;
    if (!window.Open()) {
        state.SkipWithError("the picture did not open whole");
        return;
    }
    window.Form.NewDocumentTab();
    for (auto _ : state) {
        state.PauseTiming();
        window.Form.TabBar->setCurrentIndex(1);
        QApplication::processEvents();
        state.ResumeTiming();
        window.Form.TabBar->setCurrentIndex(0);
        window.Form.StringGrid1->viewport()->repaint();
    }
}
BENCHMARK(BM_SwitchToTabFirstPaint)->Unit(benchmark::kMillisecond);

// The room the window gives the grid's cells.
QSize GridRoom()
{
    static const QSize room = [] {
        TWindow window;
        return window.Form.StringGrid1->viewport()->size();
    }();
    return room;
}

// A QTableWidget of the same size showing the same cells and colours, as a
// plain Qt program would, its headers included in the grid's room (so it
// paints a little less than the grid).
void BM_RepaintTableWidget(benchmark::State& state)
{
    const TPicture picture = BenchPictures::HalfBlocks();
    QTableWidget table(picture.Rows(), picture.Cols());
    table.resize(GridRoom());
    table.horizontalHeader()->setDefaultSectionSize(TStringGrid::DefaultColWidth);
    table.verticalHeader()->setDefaultSectionSize(TStringGrid::DefaultRowHeight);
    table.horizontalHeader()->setMinimumSectionSize(1);
    table.verticalHeader()->setMinimumSectionSize(1);
    const int first = ScrollRow(static_cast<int>(state.range(0)));
    // Only the rows that can show are filled: filling 2 million items would
    // measure the table's memory, not its painting.
    for (int row = first; row < std::min(first + 60, picture.Rows() + 1); ++row) {
        for (int col = 1; col <= picture.Cols(); ++col) {
            const TCell cell = picture.At(col, row);
            auto* item = new QTableWidgetItem(cell.Char ? QString::fromUcs4(&cell.Char, 1) : QString());
            const TRGB back = DisplayColor(EPaletteKind::Client, cell.Back, false);
            const TRGB font = DisplayColor(EPaletteKind::Client, cell.Font, true);
            item->setBackground(QColor(back.R, back.G, back.B));
            item->setForeground(QColor(font.R, font.G, font.B));
            table.setItem(row - 1, col - 1, item);
        }
    }
    table.show();
    table.scrollToItem(table.item(first - 1, 0), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    for (auto _ : state)
        table.viewport()->repaint();
}
BENCHMARK(BM_RepaintTableWidget)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Paint steps under "Inserisci" along row 4,800.
void PaintSteps(benchmark::State& state, TFrmMain& form)
{
    form.TBEdit->click();
    form.StringGrid1->setFocus();
    form.StringGrid1->SetCursor(1, 4800);
    int col = 1;
    for (auto _ : state) {
        // Right and back paint a cell each, with the history, the status
        // panels and the repaint of the changed cells.
        QTest::keyClick(form.StringGrid1, col < 200 ? Qt::Key_Right : Qt::Key_Home);
        col = col < 200 ? col + 1 : 1;
        QApplication::processEvents();
    }
}

void BM_PaintStep(benchmark::State& state)
{
    TWindow window;
    if (!window.Open()) {
        state.SkipWithError("the picture did not open whole");
        return;
    }
    PaintSteps(state, window.Form);
}
BENCHMARK(BM_PaintStep)->Unit(benchmark::kMillisecond);

// The same paint step on the top of ten layers.
void BM_PaintStepTenLayers(benchmark::State& state)
{
    TWindow window;
    if (!window.Open()) {
        state.SkipWithError("the picture did not open whole");
        return;
    }
    AddNineLayers(window.Form);
    PaintSteps(state, window.Form);
    state.counters["layers"] = window.Form.Document().Layers().Count();
}
BENCHMARK(BM_PaintStepTenLayers)->Unit(benchmark::kMillisecond);

// One cursor step (right, or back to the first column) under "Seleziona",
// with the status panels and the repaint of the cells it changed. The
// steps go over the first `span` columns: 16 stay in the view, 200 make it
// scroll at most steps.
void CursorSteps(benchmark::State& state, TFrmMain& form, int row)
{
    const int span = static_cast<int>(state.range(0));
    form.TBSelect->click();
    form.StringGrid1->setFocus();
    form.StringGrid1->SetCursor(1, row);
    QApplication::processEvents();
    int col = 1;
    for (auto _ : state) {
        QTest::keyClick(form.StringGrid1, col < span ? Qt::Key_Right : Qt::Key_Home);
        col = col < span ? col + 1 : 1;
        QApplication::processEvents();
    }
}

void BM_CursorStep(benchmark::State& state)
{
    TWindow window;
    if (!window.Open()) {
        state.SkipWithError("the picture did not open whole");
        return;
    }
    CursorSteps(state, window.Form, 4800);
}
BENCHMARK(BM_CursorStep)->Arg(16)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_CursorStepLargestAnsi(benchmark::State& state)
{
    TWindow window;
    if (!window.OpenAnsi()) {
        state.SkipWithError("the picture did not open whole");
        return;
    }
    if (window.Form.SaveEncoding() != ETextEncoding::Ansi) {
        state.SkipWithError("the picture is not saved as Windows-1252");
        return;
    }
    CursorSteps(state, window.Form, 15000);
}
BENCHMARK(BM_CursorStepLargestAnsi)->Arg(16)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_OpenLargestAnsiToFirstPaint(benchmark::State& state)
{
    TWindow window;
    for (auto _ : state) {
        if (!window.OpenAnsi()) {
            state.SkipWithError("the picture did not open whole");
            return;
        }
        window.Form.StringGrid1->viewport()->repaint();
    }
    state.SetBytesProcessed(state.iterations() * AnsiFile().Size);
}
BENCHMARK(BM_OpenLargestAnsiToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick of the open: the model's own read of the same file.
void BM_ReadLargestAnsi(benchmark::State& state)
{
    for (auto _ : state) {
        std::ifstream in(AnsiFile().Path.toStdString(), std::ios::binary);
        TPicture picture;
        ReadDocument(in, picture, {}, ETextEncoding::Ansi);
        benchmark::DoNotOptimize(picture.Rows());
    }
    state.SetBytesProcessed(state.iterations() * AnsiFile().Size);
}
BENCHMARK(BM_ReadLargestAnsi)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
