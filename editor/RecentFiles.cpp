#include "RecentFiles.h"

#include "UserSettings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace RecentFiles {

QStringList Added(QStringList files, const QString& file, int maxFiles)
{
    const QString path = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > maxFiles)
        files.removeLast();
    return files;
}

} // namespace RecentFiles

TRecentFilesMenu::TRecentFilesMenu(QMenu* menu) : FMenu(menu)
{
    connect(FMenu, &QMenu::aboutToShow, this, &TRecentFilesMenu::Rebuild);
    Rebuild();
}

void TRecentFilesMenu::Add(const QString& file)
{
    // The entries are made again when the menu next opens: an entry being
    // chosen (which adds its file) must not be deleted under its own signal.
    UserSettings::SetRecentFiles(RecentFiles::Added(Files(), file));
}

QStringList TRecentFilesMenu::Files() const
{
    QStringList files = UserSettings::RecentFiles();
    files.removeAll(QString());
    while (files.size() > RecentFiles::MaxFiles)
        files.removeLast();
    return files;
}

void TRecentFilesMenu::Rebuild()
{
    FMenu->clear();
    const QStringList files = Files();
    if (files.isEmpty()) {
        FMenu->addAction(QStringLiteral("(nessun file)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString& file = files.at(i);
        // Numbered 1..9 and 0 for the keyboard; a name's own '&' shows as it is.
        QString caption = QFileInfo(file).fileName().replace(u'&', QStringLiteral("&&"));
        caption = QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(caption);
        QAction* entry = FMenu->addAction(caption);
        entry->setData(file);
        entry->setToolTip(file);
        entry->setStatusTip(file);
        entry->setEnabled(QFileInfo(file).isFile());
        connect(entry, &QAction::triggered, this, [this, file] {
            if (OnOpen)
                OnOpen(file);
        });
    }
    FMenu->setToolTipsVisible(true);
}
