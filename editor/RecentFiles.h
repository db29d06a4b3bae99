#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

// The list of files last opened or saved: the latest first, each file once
// (by its absolute path), at most MaxFiles.
namespace RecentFiles {

inline constexpr int MaxFiles = 10;

QStringList Added(QStringList files, const QString& file, int maxFiles = MaxFiles);

} // namespace RecentFiles

// The "File recenti" submenu over the list kept in the user's settings. Its
// entries are made each time it opens, so a file that has gone since shows
// disabled; choosing an entry hands its path to OnOpen.
class TRecentFilesMenu : public QObject {
    Q_OBJECT

public:
    explicit TRecentFilesMenu(QMenu* menu);

    // Puts a file at the head of the list.
    void Add(const QString& file);
    QStringList Files() const;
    // Makes the menu's entries from the list as it is now.
    void Rebuild();

    std::function<void(const QString& file)> OnOpen;

private:
    QMenu* FMenu;
};
