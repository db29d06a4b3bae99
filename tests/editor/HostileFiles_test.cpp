// Program files that are not plain files of a sensible size: start-up still
// completes, as without the file, and nothing blocks or fills memory.
#include "StartUp.h"
#include "WindowParts.h"
#include "panels/CharMenuPart.h"

#include "Hint.h"
#include "Main.h"
#include "ProgramFolder.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// What stands in the program folder under the file's name.
struct TKind {
    const char* Name;
    std::function<bool(const QString& path)> Make;
};

const TKind Kinds[] = {
    {"Fifo", [](const QString& path) {
         // Opening a FIFO that has no writer blocks a plain reader, so start-up would hang here if
         // it opened the file without checking what it is.
         return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
     }},
    {"LinkToDevZero", [](const QString& path) { return QFile::link("/dev/zero", path); }},
    {"Folder", [](const QString& path) { return QDir().mkdir(path); }},
    {"OverOneMebibyte", [](const QString& path) {
         QFile file(path);
         // Real settings come first, so a reader that accepted the file would have something to
         // act on. The 41 bytes of text and 1048576 semicolons put the size just over 1 MiB.
         const QByteArray text = "[Generale]\r\nHintNumber=2\r\n[Simboli]\r\n+=\r\n";
         return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
                file.write(QByteArray(1024 * 1024, ';')) == 1024 * 1024;
     }},
};

struct THostileCase {
    const char* File;
    // Points into Kinds, whose static storage outlives the test parameters.
    const TKind* Kind;
    // GoogleTest finds this by argument-dependent lookup and prints a failing case as, say,
    // "chars.in Fifo" instead of raw bytes.
    friend void PrintTo(const THostileCase& c, std::ostream* os)
    {
        *os << c.File << ' ' << c.Kind->Name;
    }
};

class HostileProgramFile : public ::testing::TestWithParam<THostileCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        // The folder must be set before a test creates the windows, because start-up looks there
        // for its files.
        SetProgramFolder(Folder.path());
        ASSERT_TRUE(GetParam().Kind->Make(Folder.filePath(GetParam().File)));
    }
    void TearDown() override
    {
        // Drops the windows while the temporary folder is still the program folder; only then is
        // the setting cleared.
        Windows = TProgramWindows();
        SetProgramFolder(QString());
    }

    QTemporaryDir Folder;
    TScriptedDialogs Dialogs;
    TProgramWindows Windows;
};

TEST_P(HostileProgramFile, StartUpCompletesAsWithoutTheFile)
{
    // Returning at all is part of the check: a blocked read of the FIFO or an endless one of
    // /dev/zero would stop here.
    Windows = CreateProgramWindows();

    ASSERT_TRUE(Windows.FrmMain && Windows.FrmHint);
    EXPECT_TRUE(Windows.FrmMain->isVisible());
    EXPECT_TRUE(PartOf<TCharMenuPart>(*Windows.FrmMain).PmCarSim()->actions().isEmpty());
    EXPECT_EQ(PartOf<TCharMenuPart>(*Windows.FrmMain).PMCarAlfMa()->actions().size(), 26);
    EXPECT_EQ(Windows.FrmHint->HintCount(), 0);
    EXPECT_TRUE(Dialogs.Messages.empty());
}

// The phrase command reports the file as one it cannot open, naming it.
TEST_P(HostileProgramFile, PhraseCommandReportsTheFile)
{
    Windows = CreateProgramWindows();
    Windows.FrmMain->Frase1->trigger();
    // In the other cases frasi.txt is simply absent, so a message is optional, but the first one
    // must name that file.
    if (QString(GetParam().File) != "frasi.txt") {
        EXPECT_TRUE(Dialogs.Messages.empty() || Dialogs.Messages[0].Text.contains("frasi.txt"));
        return;
    }
    // Must be an ASSERT, since the next check indexes the first message.
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_TRUE(Dialogs.Messages[0].Text.startsWith(
        "Impossibile aprire il file \"" + QDir::toNativeSeparators(Folder.filePath("frasi.txt")) + "\"."))
        << Dialogs.Messages[0].Text.toStdString();
    EXPECT_TRUE(Dialogs.Inputs.empty());
}

std::vector<THostileCase> AllCases()
{
    std::vector<THostileCase> cases;
    // Three files times four kinds give 12 cases, and each of the two tests runs once per case.
    for (const char* file : {"chars.in", "Tesselvo.ini", "frasi.txt"})
        for (const TKind& kind : Kinds)
            cases.push_back({file, &kind});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileProgramFile, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             std::string name = std::string(info.param.File) + "_" +
                                                info.param.Kind->Name;
                             // Test names may hold only letters, digits and underscores, so
                             // "chars.in" with "Fifo" becomes "chars_in_Fifo".
                             for (char& c : name)
                                 if (c == '.')
                                     c = '_';
                             return name;
                         });

} // namespace
