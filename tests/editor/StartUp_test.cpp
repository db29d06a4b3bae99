/*
 * Checks what CreateProgramWindows builds: the main window comes up visible, while the about,
 * update and tips windows exist hidden until a menu action shows them. The fixture first writes an
 * ini file into a temporary program folder, because the tips window takes its count from there as
 * it is created. Where a call blocks in an event loop, the test queues timers beforehand to do the
 * checks and the closing. The last test stands outside the fixture and looks at the texts of Qt's
 * standard buttons.
 */
#include "StartUp.h"

#include "Hint.h"
#include "Info.h"
#include "Main.h"
#include "ProgramFolder.h"
#include "ScriptedDialogs.h"
#include "Update.h"
#include "WindowParts.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        SetProgramFolder(Folder.path());
        QFile ini(Folder.filePath("Tesselvo.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Generale]\r\nHintNumber=2\r\n[Hint]\r\nS1=primo\r\nS2=secondo\r\n");
        ini.close();
        Windows = CreateProgramWindows();
    }
    void TearDown() override
    {
        // The windows are let go while the program folder is still set; the folder itself is
        // removed later, when Folder is destroyed.
        Windows = TProgramWindows();
        SetProgramFolder(QString());
    }

    QTemporaryDir Folder;
    TScriptedDialogs Dialogs;
    TProgramWindows Windows;
};

TEST_F(StartUpTest, OnlyTheEditorIsShown)
{
    ASSERT_TRUE(Windows.FrmMain && Windows.FrmAbout && Windows.FrmUpdate && Windows.FrmHint);
    EXPECT_TRUE(Windows.FrmMain->isVisible());
    EXPECT_FALSE(Windows.FrmAbout->isVisible());
    EXPECT_FALSE(Windows.FrmUpdate->isVisible());
    EXPECT_FALSE(Windows.FrmHint->isVisible());
    // The title as shown: the caption alone for a new document.
    EXPECT_EQ(Windows.FrmMain->windowHandle()->title(), QStringLiteral("Tesselvo v. 0.4"));
    // The tips window has read its count at creation.
    EXPECT_EQ(Windows.FrmHint->HintCount(), 2);
}

TEST_F(StartUpTest, MenuItemsShowTheirWindowsModeless)
{
    ActionOf(*Windows.FrmMain, "Suggerimento1")->trigger();
    EXPECT_TRUE(Windows.FrmHint->isVisible());
    EXPECT_FALSE(Windows.FrmHint->isModal());

    ActionOf(*Windows.FrmMain, "Controllaaggiornamenti1")->trigger();
    EXPECT_TRUE(Windows.FrmUpdate->isVisible());
    EXPECT_FALSE(Windows.FrmUpdate->isModal());
}

TEST_F(StartUpTest, InfoShowsTheAboutWindowModallyWithTheMarqueeRunning)
{
    const QString startTitle = Windows.FrmAbout->windowTitle();
    bool wasModal = false;
    bool timerRan = false;
    // Queued before the trigger, since trigger() does not return while the modal window is open.
    // The lambda runs inside that window's own event loop, and its accept() is what lets the test
    // go on.
    QTimer::singleShot(350, [&] {
        wasModal = Windows.FrmAbout->isVisible() && Windows.FrmAbout->isModal();
        timerRan = Windows.FrmAbout->Timer->isActive();
        Windows.FrmAbout->accept();
    });
    ActionOf(*Windows.FrmMain, "Info1")->trigger(); // returns when the window has closed

    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(timerRan);
    EXPECT_FALSE(Windows.FrmAbout->Timer->isActive());
    EXPECT_NE(Windows.FrmAbout->windowTitle(), startTitle);
}

TEST_F(StartUpTest, ClosingTheEditorEndsTheProgramWhileTipsAreOpen)
{
    ActionOf(*Windows.FrmMain, "Suggerimento1")->trigger();
    bool quit = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
    // With no delay, the close still waits for exec() to start. The exit code then tells the two
    // endings apart: 0 when closing the editor ended the loop, 1 when the guard did.
    QTimer::singleShot(0, [&] { Windows.FrmMain->close(); });
    QTimer::singleShot(3000, [] { QCoreApplication::exit(1); }); // guard against a hang
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(quit);
}

} // namespace

// Qt's own texts speak Italian: the standard buttons of message boxes and dialogs.
TEST(QtTranslation, StandardButtonsAreItalian)
{
    QTranslator* translator = InstallQtTranslation(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's Italian translation (qt6-translations-l10n) is missing";
    QDialogButtonBox box;
    EXPECT_EQ(box.addButton(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(box.addButton(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sì"));
    // Taken out again so that other tests in the same process do not meet Italian buttons.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}
