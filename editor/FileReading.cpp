/*
 * Changes the state panel for as long as the object lives and hands progress callbacks to readers.
 */
#include "FileReading.h"

#include <QLabel>

TFileReading::TFileReading(QWidget* window, QLabel* statePanel, const QString& stateWord, const QString& name,
                           std::int64_t totalBytes)
    : FPanel(statePanel), FStateWord(stateWord), FProgress(window, totalBytes)
{
    if (!FPanel)
        return;
    FPanel->setText(QStringLiteral("Lettura..."));
    FPanel->setToolTip(QStringLiteral("Lettura di %1").arg(name));
    FPanel->repaint();
}

TFileReading::~TFileReading()
{
    // Null also when the label was destroyed during the read.
    if (!FPanel)
        return;
    FPanel->setText(FStateWord);
    FPanel->setToolTip(QString());
}
