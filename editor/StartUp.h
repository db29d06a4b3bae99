#pragma once

#include <QStringList>

#include <memory>

class QApplication;
class QCoreApplication;
class QTranslator;
class TFrmAbout;
class TFrmHint;
class TFrmMain;
class TFrmUpdate;

// The program's windows, created once at start-up in this order. Only the
// editor is shown; the others wait hidden for their menu items and keep their
// state between showings.
struct TProgramWindows {
    TProgramWindows();
    ~TProgramWindows();
    TProgramWindows(TProgramWindows&&) noexcept;
    TProgramWindows& operator=(TProgramWindows&&) noexcept;

    std::unique_ptr<TFrmMain> FrmMain;
    std::unique_ptr<TFrmAbout> FrmAbout;
    std::unique_ptr<TFrmUpdate> FrmUpdate;
    std::unique_ptr<TFrmHint> FrmHint;
};

// Installs Qt's own Italian texts (standard buttons, file dialogs) on the
// application; the translator belongs to it. Null when Qt's translations are
// not installed: Qt then speaks English.
QTranslator* InstallQtTranslation(QCoreApplication& app);

// Shows the splash window modally until its timer closes it, then destroys it.
void ShowSplash();

// Creates the windows in start-up order, hands the editor the auxiliary ones
// and shows the editor. Closing the editor alone ends the message loop.
TProgramWindows CreateProgramWindows();

// Opens the file named on the command line, if any (the first argument after
// the program's name), as Open would; a failure shows its message.
void OpenCommandLineFile(TFrmMain& editor, const QStringList& arguments);

// The whole start-up: splash, windows, the command line's file, message loop.
// Returns the exit code.
int RunProgram(QApplication& app);
