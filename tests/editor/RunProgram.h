#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// What a run of the program left: its exit status (-2 when it crashed) and
// what it wrote to standard error.
struct TProgramRun {
    int Status = -1;
    QString Errors;
};

// Runs the program as from a terminal without a display, in the folder given.
inline TProgramRun RunProgramWithoutDisplay(const QString& folder, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(TESSELVO_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << "the program did not end";
    TProgramRun run;
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.Errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}
