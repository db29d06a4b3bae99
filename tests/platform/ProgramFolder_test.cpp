/*
 * Checks which folder counts as the program's own and where its data files are looked up from
 * there. SetProgramFolder changes a setting that outlives a test, so both tests end by giving it
 * an empty path, which brings back the executable's folder.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, ExecutableFolderUnlessPointedElsewhere)
{
    const QString executable = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // Holds only while no earlier test has left another folder set.
    EXPECT_EQ(ProgramFolder(), executable);
    const std::vector<std::pair<QString, QString>> cases = {
        {"/tmp/tesselvo", "/tmp/tesselvo/"},
        {"/tmp/tesselvo/", "/tmp/tesselvo/"},
        {"", executable},
    };
    for (const auto& [folder, expected] : cases) {
        SetProgramFolder(folder);
        EXPECT_EQ(ProgramFolder(), expected) << folder.toStdString();
    }
}

} // namespace

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The files that come with the program are read beside the executable first,
// then from the installed data folder.
TEST(ProgramFolder, DataFilesBesideTheExecutableThenInTheInstalledFolder)
{
    // The installed folder is found from the program folder, as ../share/tesselvo, so bin and
    // share need a common parent.
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString share = prefix.filePath(QStringLiteral("share/tesselvo"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(share));
    for (const QString& path : {bin + "/both.txt", share + "/both.txt", share + "/installed.txt"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    SetProgramFolder(bin);
    EXPECT_EQ(InstalledDataFolder(), share + QLatin1Char('/'));
    // A name found in neither folder still gives a path, the one beside the executable.
    const std::vector<std::pair<QString, QString>> cases = {
        {"both.txt", bin + "/both.txt"},
        {"installed.txt", share + "/installed.txt"},
        {"nowhere.txt", bin + "/nowhere.txt"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(ProgramDataFile(name), expected) << name.toStdString();
    SetProgramFolder(QString());
}

} // namespace
