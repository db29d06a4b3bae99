/*
 * Checks which kinds of thing at its path TSettingsFile accepts as a settings file. Each row puts
 * something at a path in a fresh temporary folder; the test then asks Usable, writes a value and
 * reads it back, and for refused places looks at what is there afterwards. A refusal shows as
 * false from SetValue and as the caller's default from Value.
 */
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

struct TPlaceRow {
    const char* Name;
    // Puts something at the path (or nothing); the folder is the test's own.
    std::function<void(const QTemporaryDir& dir, const QString& path)> Make;
    bool Usable;
};

// GoogleTest finds this by the argument's type and shows the name in its messages, not the raw
// bytes of the row.
void PrintTo(const TPlaceRow& row, std::ostream* os) { *os << row.Name; }

// stat follows links, so a link to a pipe counts too, and it does not open the pipe, which could
// block.
bool IsFifo(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

void MakeFifo(const QString& path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

class SettingsPlace : public ::testing::TestWithParam<TPlaceRow> {};

// Read and written only while a regular file or nothing is there: a pipe
// never hangs the program, nothing else is ever replaced.
TEST_P(SettingsPlace, IsUsedOnlyWhenRegularOrAbsent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Tesselvo.conf");
    GetParam().Make(dir, path);
    const QFileInfo before(path);
    const bool wasFifo = IsFifo(path);

    TSettingsFile settings(path);
    EXPECT_EQ(TSettingsFile::Usable(path), GetParam().Usable);
    EXPECT_EQ(settings.SetValue("View/Zoom", 200), GetParam().Usable);
    // 200 differs from both the default 100 and the 150 already stored in the RegularFile row, so
    // it can only be the value just written.
    EXPECT_EQ(settings.Value("View/Zoom", 100).toInt(), GetParam().Usable ? 200 : 100);

    if (!GetParam().Usable) {
        // What was there is still there, of the same kind.
        EXPECT_EQ(QFileInfo(path).isSymLink(), before.isSymLink());
        EXPECT_EQ(QFileInfo(path).isDir(), before.isDir());
        EXPECT_EQ(IsFifo(path), wasFifo);
        EXPECT_FALSE(QFileInfo(path).isFile() && !before.isFile());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SettingsPlace,
    ::testing::Values(
        TPlaceRow{"Absent", [](const QTemporaryDir&, const QString&) {}, true},
        TPlaceRow{"RegularFile",
                  [](const QTemporaryDir&, const QString& path) {
                      QFile file(path);
                      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                      file.write("[View]\nZoom=150\n");
                  },
                  true},
        TPlaceRow{"LinkToRegularFile",
                  [](const QTemporaryDir& dir, const QString& path) {
                      QFile file(dir.filePath("real.conf"));
                      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                      file.close();
                      ASSERT_TRUE(QFile::link(dir.filePath("real.conf"), path));
                  },
                  true},
        TPlaceRow{"Fifo", [](const QTemporaryDir&, const QString& path) { MakeFifo(path); }, false},
        TPlaceRow{"LinkToFifo",
                  [](const QTemporaryDir& dir, const QString& path) {
                      MakeFifo(dir.filePath("pipe"));
                      // A link is judged by its target: the same arrangement is accepted when it
                      // leads to a regular file.
                      ASSERT_TRUE(QFile::link(dir.filePath("pipe"), path));
                  },
                  false},
        TPlaceRow{"Folder",
                  [](const QTemporaryDir&, const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
                  false},
        TPlaceRow{"DanglingLink",
                  [](const QTemporaryDir& dir, const QString& path) {
                      // Neither x.conf nor its folder exists, yet this is not treated like Absent:
                      // the link itself occupies the path.
                      ASSERT_TRUE(QFile::link(dir.filePath("nowhere/x.conf"), path));
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
