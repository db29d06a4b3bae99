// The file helpers behind the document and phrase commands: error messages,
// reading with exact failure causes, safe replacing writes, phrase splitting.
#include "FileReader.h"
#include "FileWriter.h"
#include "FileErrors.h"
#include "PhraseFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks the file helpers in layers: system error codes become Italian messages and exceptions,
// then real files are read, written and split into phrases. The file tests share a fixture that
// gives each test its own temporary folder, and they prepare and inspect files with plain QFile
// helpers, so the reader and writer never judge their own work. Write failures come back as
// strings, which lets a test compare a message in one line. The midway failure test lowers a limit
// of the whole process and has to restore it before it checks its result.
struct TErrorRow {
    int Code;
    const char* Message;
};

// GoogleTest finds this by argument lookup and names a failing row by its code instead of dumping
// the struct's bytes.
void PrintTo(const TErrorRow& r, std::ostream* os) { *os << r.Code; }

class InOutErrorMessages : public ::testing::TestWithParam<TErrorRow> {};

TEST_P(InOutErrorMessages, MapsSystemErrorToUserMessage)
{
    EXPECT_EQ(InOutErrorMessage(GetParam().Code), GetParam().Message);
}

// The last two rows cover codes without wording of their own: the message carries the number. 5
// and 27 are the values of EIO and EFBIG on Linux.
INSTANTIATE_TEST_SUITE_P(
    Table, InOutErrorMessages,
    ::testing::Values(TErrorRow{ENOENT, "File non trovato"}, TErrorRow{EACCES, "Accesso al file negato"},
                      TErrorRow{EPERM, "Accesso al file negato"}, TErrorRow{EISDIR, "Accesso al file negato"},
                      TErrorRow{EROFS, "Accesso al file negato"}, TErrorRow{ENOTDIR, "Nome di file non valido"},
                      TErrorRow{ENAMETOOLONG, "Nome di file non valido"},
                      TErrorRow{EINVAL, "Nome di file non valido"}, TErrorRow{EMFILE, "Troppi file aperti"},
                      TErrorRow{ENOSPC, "Disco pieno"}, TErrorRow{EIO, "Errore di I/O 5"},
                      TErrorRow{EFBIG, "Errore di I/O 27"}));

TEST(InOutError, RaisedWithTheMessage)
{
    try {
        RaiseInOutError(ENOENT);
        // Reached only when nothing was thrown. An exception of another type passes the catch
        // below and GoogleTest reports it as a failure.
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "File non trovato");
    }
}

TEST(InOutError, FileOpenErrorNamesPathAndReason)
{
    try {
        RaiseFileOpenError(QStringLiteral("/nowhere/frasi.txt"), ENOENT);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_STREQ(e.what(), "Impossibile aprire il file \"/nowhere/frasi.txt\". File non trovato");
    }
}

std::string ReadAll(TFileReader& reader)
{
    // Stream buffer iterators take raw bytes. Formatted extraction with >> would skip white space
    // and spoil the comparison.
    return {std::istreambuf_iterator<char>(reader.Stream()), std::istreambuf_iterator<char>()};
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    // ASSERT macros need a void function, and a failure here leaves only this helper: the calling
    // test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

std::string FileBytes(const QString& path)
{
    QFile file(path);
    // A marker no test writes, so a file that cannot be opened is told apart from an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

class FileHelpers : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

TEST_F(FileHelpers, ReaderGivesTheBytesOfLargeFiles)
{
    std::string bytes(200000, 'x');
    // A zero byte inside and 0x1A (Ctrl-Z) as the last byte: neither may end the reading early, so
    // all 200,000 bytes must come back.
    bytes[150000] = '\0';
    bytes.back() = '\x1a';
    WriteBytes(Path("big.txt"), bytes);
    TFileReader reader;
    ASSERT_EQ(reader.Open(Path("big.txt")), 0);
    EXPECT_EQ(ReadAll(reader), bytes);
    // Asked after the last byte, because the iterators stop in the same way at the end of the file
    // and at a failed read.
    EXPECT_EQ(reader.ReadError(), 0);
}

TEST_F(FileHelpers, ReaderOpenFailuresKeepTheirCause)
{
    WriteBytes(Path("plain"), "x");
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test instead
    // of returning an error.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    const struct {
        QString Name;
        int Error;
    } rows[] = {
        {Path("missing.txt"), ENOENT},   {FDir.path(), EISDIR},
        {Path("plain/inner.txt"), ENOTDIR}, {QString(), EINVAL},
        {QStringLiteral("/dev/null"), EACCES}, {Path("pipe"), EACCES},
    };
    for (const auto& row : rows) {
        // A new reader for each row, so no state of an earlier failure can reach the next one.
        TFileReader reader;
        EXPECT_EQ(reader.Open(row.Name), row.Error) << row.Name.toStdString();
    }
}

TEST_F(FileHelpers, ReaderWithoutReadPermission)
{
    // Root reads and writes whatever the mode bits say, so the expected refusal would not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not bind root";
    WriteBytes(Path("locked.txt"), "x");
    QFile::setPermissions(Path("locked.txt"), QFileDevice::WriteOwner);
    TFileReader reader;
    EXPECT_EQ(reader.Open(Path("locked.txt")), EACCES);
}

TEST_F(FileHelpers, WriterCreatesAndReplaces)
{
    WriteFileSafely(Path("a.txt"), "first");
    EXPECT_EQ(FileBytes(Path("a.txt")), "first");
    WriteFileSafely(Path("a.txt"), "second\r\n");
    EXPECT_EQ(FileBytes(Path("a.txt")), "second\r\n");
    // The listing must name a.txt alone: the second write replaces the first file and adds no
    // other beside it.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{"a.txt"});
}

// Turns the exception into its message. The text for success equals no expected message, so a
// write that wrongly succeeds fails the comparison.
std::string WriteFailure(const QString& name, const std::string& bytes)
{
    try {
        WriteFileSafely(name, bytes);
    } catch (const EInOutError& e) {
        return e.what();
    }
    return "no failure";
}

TEST_F(FileHelpers, WriterFailuresLeaveOldFilesAlone)
{
    WriteBytes(Path("plain"), "keep");
    ASSERT_TRUE(QDir(FDir.path()).mkdir("folder"));
    EXPECT_EQ(WriteFailure(Path("folder"), "x"), "Accesso al file negato");
    EXPECT_EQ(WriteFailure(Path("plain/inner.txt"), "x"), "Nome di file non valido");
    EXPECT_EQ(WriteFailure(Path("nofolder/a.txt"), "x"), "File non trovato");
    EXPECT_EQ(WriteFailure(QString(), "x"), "Nome di file non valido");
    // Not a regular file: refused before anything is opened.
    EXPECT_EQ(WriteFailure(QStringLiteral("/dev/full"), "x"), "Accesso al file negato");
    EXPECT_EQ(FileBytes(Path("plain")), "keep");
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
}

// A write that fails halfway (here at the process's file size limit) must
// leave the previous contents in place and no temporary file behind.
TEST_F(FileHelpers, WriterFailingMidwayKeepsTheOldFile)
{
    WriteBytes(Path("doc.txt"), "old contents");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit fails with
    // EFBIG, which the writer can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit goes down. The hard limit stays, so an ordinary user can raise the soft
    // one again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 100,000 bytes against a limit of 4,096. The result is only stored here: the checks wait
    // until the limit and the signal handler are back.
    const std::string failure = WriteFailure(Path("doc.txt"), std::string(100000, 'y'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(failure, "Errore di I/O " + std::to_string(EFBIG));
    EXPECT_EQ(FileBytes(Path("doc.txt")), "old contents");
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{"doc.txt"});
}

TEST_F(FileHelpers, WriterWithoutWritePermission)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not bind root";
    WriteBytes(Path("ro.txt"), "keep");
    QFile::setPermissions(Path("ro.txt"), QFileDevice::ReadOwner);
    // Replacing a file by a rename needs write permission on the folder alone, so this refusal has
    // to come from the read-only file's own bits.
    EXPECT_EQ(WriteFailure(Path("ro.txt"), "x"), "Accesso al file negato");
    ASSERT_TRUE(QDir(FDir.path()).mkdir("locked"));
    // Read and execute let the folder be entered but allow no new entry in it.
    QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(WriteFailure(Path("locked/a.txt"), "x"), "Accesso al file negato");
    EXPECT_EQ(FileBytes(Path("ro.txt")), "keep");
}

struct TPhraseRow {
    const char* Name;
    std::string Text;
    std::vector<std::string> Phrases;
};

void PrintTo(const TPhraseRow& r, std::ostream* os) { *os << r.Name; }

class PhraseSplitting : public ::testing::TestWithParam<TPhraseRow> {};

TEST_P(PhraseSplitting, OnePhrasePerLine) { EXPECT_EQ(SplitPhrases(GetParam().Text), GetParam().Phrases); }

// A break ends a phrase rather than separating two, so "x\n\n" gives "x" and an empty phrase,
// while "ciao\r\n" gives one. CR LF counts as one break, but LF CR as two, with an empty phrase
// between them. Splitting leaves the bytes as they are; the encoding matters only when a file is
// loaded.
INSTANTIATE_TEST_SUITE_P(
    Table, PhraseSplitting,
    ::testing::Values(TPhraseRow{"Empty", "", {}}, TPhraseRow{"OneWithoutBreak", "ciao", {"ciao"}},
                      TPhraseRow{"FinalBreakAddsNothing", "ciao\r\n", {"ciao"}},
                      TPhraseRow{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      TPhraseRow{"Lf", "a\nb", {"a", "b"}},
                      TPhraseRow{"LoneCr", "a\rb\r", {"a", "b"}},
                      TPhraseRow{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                      TPhraseRow{"EmptyLinesCount", "\r\n\r\nx\n\n", {"", "", "x", ""}},
                      TPhraseRow{"OnlyABreak", "\n", {""}},
                      TPhraseRow{"AnsiBytesKept", "Pi\xf9 \x1a", {"Pi\xf9 \x1a"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FileHelpers, PhrasesLoadFromFile)
{
    WriteBytes(Path("frasi.txt"), "uno\r\ndue\r\n");
    EXPECT_EQ(LoadPhrases(Path("frasi.txt")), (std::vector<std::string>{"uno", "due"}));
}

// Phrases come as UTF-8 whether the file is Windows-1252 or UTF-8.
TEST_F(FileHelpers, PhraseFileInEitherEncoding)
{
    // The same two phrases as Windows-1252, as UTF-8, and as UTF-8 with a byte order mark. The
    // mark must not end up in the first phrase.
    for (const std::string bytes : {"Pi\xf9\r\n\x80", "Pi\u00f9\r\n\u20ac", "\xef\xbb\xbfPi\u00f9\r\n\u20ac"}) {
        WriteBytes(Path("frasi.txt"), bytes);
        EXPECT_EQ(LoadPhrases(Path("frasi.txt")), (std::vector<std::string>{"Pi\u00f9", "\u20ac"}));
    }
}

TEST_F(FileHelpers, MissingPhraseFileNamesThePath)
{
    try {
        LoadPhrases(Path("frasi.txt"));
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Impossibile aprire il file \"" + Path("frasi.txt").toStdString() +
                      "\". File non trovato");
    }
}

} // namespace
