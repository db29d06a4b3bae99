// An installed program: the executable in PREFIX/bin, its sample files in
// PREFIX/share/tesselvo, nothing beside the executable.
#include "Hint.h"
#include "WindowParts.h"
#include "panels/CharMenuPart.h"
#include "Main.h"
#include "ProgramFolder.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds an install tree in a temporary folder, bin beside share/tesselvo, and names bin as the
// program folder. The sample files are found only if the program goes from there to the data
// folder.
class InstalledData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Prefix.isValid());
        ASSERT_TRUE(QDir().mkpath(Prefix.filePath(QStringLiteral("bin"))));
        ASSERT_TRUE(QDir().mkpath(Prefix.filePath(QStringLiteral("share/tesselvo"))));
        Write("chars.in", "[Frecce]\r\n<=sinistra\r\n");
        Write("frasi.txt", "ciao mondo\r\n");
        Write("Tesselvo.ini", "[Generale]\r\nHintNumber=3\r\n");
        SetProgramFolder(Prefix.filePath(QStringLiteral("bin")));
    }
    // SetProgramFolder keeps the path outside the fixture, so it is replaced here, before Prefix
    // is destroyed and deletes the tree.
    void TearDown() override { SetProgramFolder(QString()); }

    // Takes a name relative to share/tesselvo. QFile::open creates no folders, so SetUp must make
    // that one first.
    void Write(const char* name, const char* text)
    {
        QFile file(Prefix.filePath(QStringLiteral("share/tesselvo/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir Prefix;
    TScriptedDialogs Dialogs;
};

TEST_F(InstalledData, TheProgramReadsItsSampleFilesFromTheDataFolder)
{
    TFrmMain form;
    QStringList groups;
    for (const QAction* action : PartOf<TCharMenuPart>(form).PmCarSim()->actions())
        groups << action->text();
    EXPECT_TRUE(groups.contains(QStringLiteral("Frecce"))) << "chars.in";

    // The phrase command proposes a phrase of frasi.txt or the author line;
    // asked often enough, it proposes the file's phrase.
    QStringList proposals;
    // One empty answer is queued per trigger, so each input dialog is cancelled while its proposed
    // text stays in Inputs. If both proposals were equally likely, forty tries would miss the
    // phrase about once in 10^12 runs.
    for (int i = 0; i < 40; ++i) {
        Dialogs.InputAnswers.push_back(std::nullopt);
        form.Frase1->trigger();
    }
    for (const auto& input : Dialogs.Inputs)
        proposals << input.DefaultText;
    EXPECT_TRUE(proposals.contains(QStringLiteral("ciao mondo"))) << "frasi.txt";
    EXPECT_TRUE(Dialogs.MessageTexts().isEmpty());

    TFrmHint hint;
    // The 3 is the HintNumber that SetUp wrote.
    EXPECT_EQ(hint.HintCount(), 3) << "Tesselvo.ini";
}

} // namespace
