// The program entry: the splash, then the editor and its auxiliary windows;
// the message loop runs until the editor closes. Options starting with "--"
// run a conversion instead, with no window and no display needed.
#include "CommandLine.h"
#include "StartUp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// Only the conversion's own messages reach stderr, not the platform's notes
// (such as a missing runtime folder); serious ones still do.
void SeriousOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    if (IsCommandLineRun(argc, argv)) {
        // Fonts and images need the GUI application, never a screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(SeriousOnly);
        QGuiApplication app(argc, argv);
        // Qt's own texts (a certificate's problems) in Italian, as the window has them.
        InstallQtTranslation(app);
        QTextStream errors(stderr);
        return RunCommandLine(QGuiApplication::arguments(), errors);
    }
    QApplication app(argc, argv);
    return RunProgram(app);
}
