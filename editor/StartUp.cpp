#include "StartUp.h"

#include "CommandGuard.h"
#include "Hint.h"
#include "Images.h"
#include "Info.h"
#include "Main.h"
#include "Splash.h"
#include "TerminationSignals.h"
#include "Update.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

TProgramWindows::TProgramWindows() = default;
TProgramWindows::~TProgramWindows() = default;
TProgramWindows::TProgramWindows(TProgramWindows&&) noexcept = default;
TProgramWindows& TProgramWindows::operator=(TProgramWindows&&) noexcept = default;

QTranslator* InstallQtTranslation(QCoreApplication& app)
{
    // The program speaks Italian whatever the system's language.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

void ShowSplash()
{
    TFrmSplash FrmSplash;
    FrmSplash.exec();
}

TProgramWindows CreateProgramWindows()
{
    TProgramWindows windows;
    windows.FrmMain = std::make_unique<TFrmMain>();
    windows.FrmAbout = std::make_unique<TFrmAbout>();
    windows.FrmUpdate = std::make_unique<TFrmUpdate>();
    windows.FrmHint = std::make_unique<TFrmHint>();

    // The program lives as long as the editor: an open tips or update window
    // does not keep it running once the editor has closed.
    windows.FrmAbout->setAttribute(Qt::WA_QuitOnClose, false);
    windows.FrmUpdate->setAttribute(Qt::WA_QuitOnClose, false);
    windows.FrmHint->setAttribute(Qt::WA_QuitOnClose, false);

    windows.FrmMain->SetAuxWindows(windows.FrmAbout.get(), windows.FrmUpdate.get(),
                                   windows.FrmHint.get());
    windows.FrmMain->show();
    return windows;
}

void OpenCommandLineFile(TFrmMain& editor, const QStringList& arguments)
{
    // Each file in a tab of its own; one that fails is told and the rest open.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        RunGuarded([&] { editor.OpenFromOutside(arguments.at(i)); });
}

int RunProgram(QApplication& app)
{
    app.setWindowIcon(ProgramIcon());
    InstallQtTranslation(app);
    ShowSplash();
    TProgramWindows windows = CreateProgramWindows();
    RunGuarded([&] { windows.FrmMain->OfferRecovery(); });
    // Asked to end from outside (a logout, kill), the program keeps the
    // unsaved picture aside and goes without questions.
    TTerminationSignals endings;
    QObject::connect(&endings, &TTerminationSignals::Received, [&](int number) {
        // No box: nobody may be there to answer it.
        windows.FrmMain->AutoSaveBeforeEnd();
        QCoreApplication::exit(128 + number);
    });
    OpenCommandLineFile(*windows.FrmMain, QApplication::arguments());
    return app.exec();
}
