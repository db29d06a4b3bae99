// Opens one (large) file through the editor's open command and reports how
// long it took and what the grid shows. Peak memory comes from the caller:
//   /usr/bin/time -v open_large_file FILE
// It can also write the large inputs:
//   open_large_file --make-line FILE    100 MB on one line, a colour code at every character
//   open_large_file --make-lines FILE   a million short lines
#include "Main.h"
#include "ScriptedDialogs.h"
#include "StringGrid.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

int MakeFile(const char* kind, const char* path)
{
    std::ofstream out(path, std::ios::binary);
    std::string chunk;
    if (std::strcmp(kind, "--make-line") == 0) {
        for (int i = 0; i < 16 * 1024; ++i)
            chunk += "\x03" + std::to_string(i % 16) + "," + std::to_string((i / 16) % 16) + "x";
        std::size_t written = 0;
        while (written < 100u * 1024 * 1024) {
            out.write(chunk.data(), std::streamsize(chunk.size()));
            written += chunk.size();
        }
    } else {
        for (int i = 0; i < 1000; ++i)
            chunk += "\x03" "4,1line " + std::to_string(i) + "\r\n";
        for (int i = 0; i < 1000; ++i)
            out.write(chunk.data(), std::streamsize(chunk.size()));
    }
    out.close();
    return out ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3)
        return MakeFile(argv[1], argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: open_large_file FILE | --make-line FILE | --make-lines FILE\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TScriptedDialogs dialogs;
    TFrmMain form;
    dialogs.OpenAnswers.push_back(QString::fromLocal8Bit(argv[1]));
    QElapsedTimer timer;
    timer.start();
    form.Apri1->trigger();
    const qint64 ms = timer.elapsed();
    std::printf("opened in %lld ms: %d x %d document cells, state \"%s\"\n", static_cast<long long>(ms),
                form.StringGrid1->ColCount() - 1, form.StringGrid1->RowCount() - 1,
                form.StateWord().toUtf8().constData());
    for (const auto& message : dialogs.Messages)
        std::printf("message: %s\n", message.Text.toUtf8().constData());
    return 0;
}
