// Building the character menu from a large "chars.in": one reading of the
// file for every section, in time linear in the file. The whole editor window
// is built too, since the menu is filled while it is created.
#include "CharMenuBuilder.h"
#include "panels/CharMenuPart.h"
#include "IniFile.h"
#include "Main.h"
#include "ProgramFolder.h"

#include "QtBenchMain.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// `sections` sections of three keys each, in the program folder.
struct TCharsIn {
    explicit TCharsIn(int sections)
    {
        std::string text;
        for (int s = 0; s < sections; ++s)
            text += "[Gruppo " + std::to_string(s) + "]\r\n<=\r\n>=\r\n<->=\r\n";
        QFile file(Dir.filePath(QStringLiteral("chars.in")));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.data(), static_cast<qint64>(text.size()));
        SetProgramFolder(Dir.path());
    }
    ~TCharsIn() { SetProgramFolder(QString()); }

    QString Path() const { return Dir.filePath(QStringLiteral("chars.in")); }

    QTemporaryDir Dir;
};

void BM_ReadSymbolGroups(benchmark::State& state)
{
    const TCharsIn charsIn(static_cast<int>(state.range(0)));
    const TIniFile file(charsIn.Path());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSymbolGroups(file));
}
BENCHMARK(BM_ReadSymbolGroups)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);

// What the menu used to cost: the section list, then each section's keys
// read one by one (each reading the whole file again).
void BM_ReadSectionBySection(benchmark::State& state)
{
    const TCharsIn charsIn(static_cast<int>(state.range(0)));
    const TIniFile file(charsIn.Path());
    for (auto _ : state) {
        std::size_t keys = 0;
        for (const std::string& section : file.ReadSections())
            keys += file.ReadSection(section).size();
        benchmark::DoNotOptimize(keys);
    }
}
BENCHMARK(BM_ReadSectionBySection)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The menu as the editor builds it: letters, digits and the symbol groups.
void BM_BuildCharMenus(benchmark::State& state)
{
    const TCharsIn charsIn(static_cast<int>(state.range(0)));
    const TIniFile file(charsIn.Path());
    for (auto _ : state) {
        QMenu upper, lower, digits, symbols;
        int entries = 0;
        AddCharEntries({&upper, &lower, &digits, &symbols}, ReadSymbolGroups(file),
                       [&entries](QAction*) { ++entries; });
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_BuildCharMenus)->Arg(32000)->Unit(benchmark::kMillisecond);

// The whole editor window with that file beside the program.
void BM_EditorWindow(benchmark::State& state)
{
    const TCharsIn charsIn(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TFrmMain form;
        benchmark::DoNotOptimize(form.findChild<TCharMenuPart*>()->PmCarSim()->actions().size());
    }
}
BENCHMARK(BM_EditorWindow)->Arg(0)->Arg(32000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
