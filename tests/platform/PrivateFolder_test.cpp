/*
 * Checks how PrivateFolder judges a folder that only its owner should be able to write to:
 * missing, trusted or refused, with an Italian message for a refusal. The table builds each
 * situation on the real file system inside a fresh temporary folder, calls Check with an owner's
 * uid and compares state and message. The last test covers Make, which creates the folder where
 * needed and answers with the same kind of verdict.
 */
#include "PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using PrivateFolder::EState;

struct TFolderRow {
    const char* Name;
    std::function<void(const QString& folder)> Make;
    bool OwnerIsMe; // false: checked for another user
    EState State;
    const char* Problem; // %1: the folder
};

void PrintTo(const TFolderRow& row, std::ostream* os) { *os << row.Name; }

class Folders : public ::testing::TestWithParam<TFolderRow> {};

// mkdir is subject to the umask, so chmod sets the exact mode afterwards.
void WithMode(const QString& folder, mode_t mode)
{
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
}

// Real folders with real modes; the owner is asked for through the uid.
TEST_P(Folders, AreTrustedOnlyWhenTheUsersAlone)
{
    const TFolderRow& row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("copie");
    row.Make(folder);
    // Giving a folder to another owner needs root, so that row asks with a uid that does not own
    // it instead.
    const uid_t owner = row.OwnerIsMe ? ::geteuid() : ::geteuid() + 4242;
    const PrivateFolder::TCheck check = PrivateFolder::Check(folder, owner);
    EXPECT_EQ(check.State, row.State);
    // arg() is called only for a pattern with text in it, as Qt warns when there is no %1 to
    // replace.
    EXPECT_EQ(check.Problem, *row.Problem ? QString::fromUtf8(row.Problem).arg(folder) : QString());
}

// A write bit for group (0020) or others (0002) means refusal: 0770 and 0702 have one, 0755 has
// neither. The sticky bit in 01777 does not make up for it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Folders,
    ::testing::Values(
        TFolderRow{"Missing", [](const QString&) {}, true, EState::Missing, ""},
        TFolderRow{"Private", [](const QString& f) { WithMode(f, 0700); }, true, EState::Trusted, ""},
        TFolderRow{"ReadableByOthers", [](const QString& f) { WithMode(f, 0755); }, true, EState::Trusted, ""},
        TFolderRow{"WritableByAll", [](const QString& f) { WithMode(f, 0777); }, true, EState::Refused,
                   "altri utenti possono scrivere nella cartella %1"},
        TFolderRow{"WritableByGroup", [](const QString& f) { WithMode(f, 0770); }, true, EState::Refused,
                   "altri utenti possono scrivere nella cartella %1"},
        TFolderRow{"WritableByOthersOnly", [](const QString& f) { WithMode(f, 0702); }, true, EState::Refused,
                   "altri utenti possono scrivere nella cartella %1"},
        TFolderRow{"StickyForAll", [](const QString& f) { WithMode(f, 01777); }, true, EState::Refused,
                   "altri utenti possono scrivere nella cartella %1"},
        TFolderRow{"AnotherUsers", [](const QString& f) { WithMode(f, 0700); }, false, EState::Refused,
                   "la cartella %1 appartiene a un altro utente"},
        TFolderRow{"LinkToAPrivateFolder",
                   [](const QString& f) {
                       // The target would pass on its own, so only the link itself can cause the
                       // refusal.
                       WithMode(f + "-real", 0700);
                       ASSERT_TRUE(QFile::link(f + "-real", f));
                   },
                   true, EState::Refused, "%1 è un collegamento, non una cartella"},
        TFolderRow{"DanglingLink", [](const QString& f) { ASSERT_TRUE(QFile::link(f + "-none", f)); }, true,
                   EState::Refused, "%1 è un collegamento, non una cartella"},
        TFolderRow{"AFile",
                   [](const QString& f) {
                       QFile file(f);
                       ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                   },
                   true, EState::Refused, "%1 non è una cartella"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Made 0700 whatever the umask lets through, its parents as usual; an
// existing folder keeps its mode and is judged as it is.
TEST(PrivateFolderMake, MakesAFolderOfTheUsersAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // With a zero umask nothing is masked out, so the 0700 found below is the work of Make. The
    // umask belongs to the whole process and is put back before any later check can end the test.
    const mode_t saved = ::umask(0);
    const QString folder = dir.filePath("a/b/copie");
    const PrivateFolder::TCheck made = PrivateFolder::Make(folder, ::geteuid());
    ::umask(saved);
    EXPECT_EQ(made.State, EState::Trusted);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    // 07777 drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0700u);

    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    EXPECT_EQ(PrivateFolder::Make(folder, ::geteuid()).State, EState::Refused);
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0777u);

    // /dev/null is no directory, so nothing can be made or examined below it.
    const PrivateFolder::TCheck blocked = PrivateFolder::Make("/dev/null/copie", ::geteuid());
    EXPECT_EQ(blocked.State, EState::Refused);
    EXPECT_EQ(blocked.Problem, "la cartella /dev/null/copie non può essere esaminata");
}

} // namespace
