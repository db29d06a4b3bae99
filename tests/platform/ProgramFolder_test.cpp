#include "ProgramFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, ExecutableFolderUnlessPointedElsewhere)
{
    const QString executable = QCoreApplication::applicationDirPath() + QLatin1Char('/');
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
