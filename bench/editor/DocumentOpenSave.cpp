// Open and save of the worst-case 100 x 100 picture (a colour change at every
// cell) through the editor's own commands, with scripted file dialogs.
#include "ColorMap.h"
#include "Main.h"
#include "Picture.h"
#include "ScriptedDialogs.h"
#include "StringGrid.h"

#include "QtBenchMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QSpinBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A window holding the worst case: every cell a different colour pair from
// its left neighbour, digits and commas right after codes.
struct TWorstCase {
    TWorstCase()
    {
        Form.SELarghezza->setValue(100);
        Form.SEAltezza->setValue(100);
        const std::string symbols = "0123456789,abcXYZ#@";
        for (int r = 1; r <= 100; ++r) {
            for (int c = 1; c <= 100; ++c) {
                const int n = r * 100 + c;
                const int pair = (n * 37) % 256;
                Form.FCanvas->Set(c, r, TCell{static_cast<unsigned char>(symbols[std::size_t(n) % symbols.size()]),
                                               static_cast<std::uint8_t>(pair >> 4),
                                               static_cast<std::uint8_t>(pair & 15)});
            }
        }
        Path = Dir.filePath(QStringLiteral("worst.txt"));
        Dialogs.SaveAnswers.push_back(Path);
        Form.Salvaconnome1Click();
    }
    qint64 FileSize() const { return QFileInfo(Path).size(); }

    QTemporaryDir Dir;
    TScriptedDialogs Dialogs;
    TFrmMain Form;
    QString Path;
};

void BM_SaveWorstCase(benchmark::State& state)
{
    TWorstCase doc;
    for (auto _ : state)
        doc.Form.Salva1Click();
    state.SetBytesProcessed(state.iterations() * doc.FileSize());
}
BENCHMARK(BM_SaveWorstCase)->Unit(benchmark::kMillisecond);

void BM_OpenWorstCase(benchmark::State& state)
{
    TWorstCase doc;
    for (auto _ : state) {
        doc.Dialogs.OpenAnswers.push_back(doc.Path);
        doc.Form.Apri1Click();
    }
    state.SetBytesProcessed(state.iterations() * doc.FileSize());
    if (doc.Form.StringGrid1->ColCount() != 101 || doc.Form.StringGrid1->RowCount() != 101)
        state.SkipWithError("the picture did not open whole");
}
BENCHMARK(BM_OpenWorstCase)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
