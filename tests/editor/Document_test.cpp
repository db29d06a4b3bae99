// New, Open, Save, Save as, Exit and the close question, driven through the
// menus with real files.
#include "DocumentsFixture.h"

#include "ColorMap.h"
#include "PictureAccess.h"
#include "StatusBar.h"
#include "StringGrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TButton = TDialogs::TMsgButton;

// Drives the main window through its menu actions and checks the picture, state word, file name,
// encoding panel and messages afterwards. The fixture replaces the dialogs with queues of answers,
// so each answer must be queued before the command that asks for it; the dialogs in turn record
// the filters and texts they were given. Files are real and live in a temporary folder, which lets
// the tests use folders, pipes, links and permission bits as failure causes. Several tables run
// one test body over many rows, building their paths and contents only when the row runs.
const QString TextFilter = QStringLiteral("File di testo|*.txt");
// Open shows IRC text and ANSI art; a save writes either by the name's extension.
const QString OpenFilter = QStringLiteral("Disegni|*.txt;*.ans;*.asc;*.tesselvo|File di testo|*.txt|ANSI art|*.ans;*.asc|Progetti Tesselvo|*.tesselvo");
const QString SaveFilter = QStringLiteral("File di testo|*.txt|ANSI art|*.ans|Progetto Tesselvo|*.tesselvo");
// The notice for a picture of cols x rows cells cut to 1,000 x 30,000: the
// size read and the size kept.
QString CutNotice(long long cols, long long rows)
{
    // Each side is cut by itself: 1030 x 150 is kept as 1000 x 150, with only the width reduced.
    return QStringLiteral("Il disegno letto è di %1 x %2 celle; ne sono state tenute %3 x %4 (al massimo "
                          "1000 x 30000): il resto non è stato caricato.")
        .arg(cols)
        .arg(rows)
        .arg(std::min(cols, 1000LL))
        .arg(std::min(rows, 30000LL));
}

// A saved empty cell reads back as a space.
TDocumentSnapshot AsReadBack(TDocumentSnapshot shot)
{
    // Works on a copy, since the snapshot is passed by value. Colours stay as they are: only empty
    // characters change.
    for (std::string& cell : shot.Cells) {
        if (cell.empty())
            cell = " ";
    }
    return shot;
}

class DocumentCommands : public TDocumentsFixture {
protected:
    void Open(const QString& path)
    {
        // Queued first, because the command asks for the file name while it runs.
        FDialogs.OpenAnswers.push_back(path);
        Choose(Form().Apri1);
    }
    void SaveAs(const QString& path)
    {
        // The answer waits in the queue for the name dialog that the command opens.
        FDialogs.SaveAnswers.push_back(path);
        Choose(Form().Salvaconnome1);
    }
    // A small picture with a few colours, set directly.
    void PutSample()
    {
        // Pairs of the sixteen colours are font * 16 + background: 16 is font 1 on 0, and 0x41 is
        // font 4 on 1. The digit and the comma that follow are awkward on purpose, as either could
        // be read as part of the colour code written before it.
        Put(1, 1, "A", 16);
        Put(2, 1, "5", 0x41);
        Put(3, 1, ",", 0x41);
        Put(20, 15, "\xB7", 0xF0);
        Put(4, 2, "", 0x2C);
        // Set by hand, so that a following save or close meets a modified document whatever the
        // direct writes did to the word.
        Form().SetStateWord(QStringLiteral("Modificato"));
    }
    std::string LinesOf(int count, const std::string& line)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += line + "\r\n";
        return text;
    }
};

TEST_F(DocumentCommands, PaintedPictureSurvivesSaveCloseAndOpen)
{
    TFrmMain& form = Form();
    TStringGrid* grid = form.StringGrid1;
    grid->setFocus();
    form.TBEdit->click();
    QTest::keyClick(grid, 'A');
    // The pen starts at pair 16, font 1 on background 0. Three steps of F2 reach font 4 and one of
    // F3 background 1, so the pair checked below is 4 * 16 + 1 = 0x41.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(grid, Qt::Key_F2); // font 4
    QTest::keyClick(grid, Qt::Key_F3);     // background 1
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, '7');
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(Cell(2, 1), "A");
    // The 7 was typed before the Down key and is expected in row 2: the character goes into the
    // cell the cursor moves to.
    ASSERT_EQ(Cell(3, 2), "7");
    ASSERT_EQ(Pair(3, 2), 0x41);
    ASSERT_EQ(State(), "Modificato");

    // The document has no name yet, so the plain Save command asks for one.
    FDialogs.SaveAnswers.push_back(Path("picture.txt"));
    Choose(form.Salva1);
    EXPECT_EQ(State(), "Salvato");
    EXPECT_EQ(FileName(), Path("picture.txt"));
    EXPECT_EQ(FDialogs.SaveFilters, QStringList{SaveFilter});
    const TDocumentSnapshot painted = AsReadBack(Snapshot());

    EXPECT_TRUE(form.close()); // saved: no question
    // A new window holds nothing of the old one, so the picture compared below can only come from
    // the file.
    RecreateForm();
    Open(Path("picture.txt"));
    EXPECT_EQ(Snapshot(), painted);
    EXPECT_EQ(State(), "Non Modificato");
    EXPECT_EQ(FDialogs.OpenFilters, QStringList{OpenFilter});
    EXPECT_TRUE(Failures().isEmpty()) << Failures().join('\n').toStdString();
}

// The worst case for the codec: a colour change at every cell, digits and
// commas right after codes, characters of Windows-1252 (saved as such) or
// beyond it (saved as UTF-8).
TEST_F(DocumentCommands, EveryCellAndPairRoundTripsOnTheLargestGrid)
{
    // Digits and commas come first because they are the hard case: right after a code such as
    // "4,1" they could be taken for part of it.
    const std::vector<std::string> ansi = {"0", "1", "5", "9", ",", ",", "a", "X",
                                           "\u00B7", "\u00E0", "\u00FF", "\u20AC", "!", "#"};
    std::vector<std::string> withBlocks = ansi;
    // Windows-1252 has no block characters, so this second set makes the save choose UTF-8.
    withBlocks.insert(withBlocks.end(), {"\u2580", "\u2584", "\u2588", "\u2591"});
    for (const auto& [symbols, encoding] :
         {std::pair{ansi, QStringLiteral("ANSI")}, std::pair{withBlocks, QStringLiteral("UTF-8")}}) {
        Choose(Form().Nuovo1);
        SetDocSize(100, 100);
        // Counts cells across all rows, so the symbols do not start again at each line.
        int n = 0;
        for (int r = 1; r <= 100; ++r) {
            // 37 shares no factor with 256, so no two cells in a row have the same pair: the first
            // two of row 1 get 1 and 38. Over the hundred rows all 256 pairs occur.
            for (int c = 1; c <= 100; ++c, ++n)
                Put(c, r, symbols[std::size_t(n) % symbols.size()], (n * 37 + r) % 256);
        }
        const TDocumentSnapshot before = Snapshot();
        SaveAs(Path("full.txt"));
        EXPECT_EQ(Form().FPanelEncoding->text(), encoding);
        Choose(Form().ChiudiScheda1); // saved: closes without a question
        // The panel follows the shown document. Back at ANSI here, it can show UTF-8 after the
        // open only if the encoding was found in the file.
        EXPECT_EQ(Form().FPanelEncoding->text(), "ANSI");
        Open(Path("full.txt"));
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Form().FPanelEncoding->text(), encoding);
        EXPECT_TRUE(FDialogs.MessageTexts().isEmpty()); // no notice of a cut
        Choose(Form().ChiudiScheda1);
    }
}

TEST_F(DocumentCommands, HandWrittenFileWithLfEndsAndOddCodes)
{
    WriteFile(Path("hand.txt"), "\x03"
                                "4,1X\x03"
                                "5Y\n"
                                "\x02Hi\x03"
                                "12,15Z\x03\x03Q\n" // a bare code resets
                                "AB\x03"
                                "4,1\n"
                                "\x03"
                                "7,3\x03X\r\n");
    Open(Path("hand.txt"));
    const TDocumentSnapshot shot = Snapshot();
    EXPECT_EQ(shot.Cols, 4);
    EXPECT_EQ(shot.Rows, 4);
    const std::vector<std::string> cells{"X", "Y", "", "", "H", "i", "Z", "Q",
                                         "A", "B", "", "", "X", "", "", ""};
    // No code, a bare code: the client's default; a code after a line's last
    // character makes no cell.
    const int D = DefaultPair;
    // From the codes: 4,1 gives 0x41, 5 on the kept background 1 gives 0x51, and 12,15 gives 0xCF.
    // The X of the last line has the default pair because a bare code cancels the 7,3 before it.
    const std::vector<int> pairs{0x41, 0x51, D, D, D, D, 0xCF, D, D, D, D, D, D, D, D, D};
    EXPECT_EQ(shot.Cells, cells);
    EXPECT_EQ(shot.Pairs, pairs);
    EXPECT_EQ(State(), "Non Modificato");
    EXPECT_EQ(FileName(), Path("hand.txt"));
}

struct TSizeRow {
    const char* Name;
    // A function, so the texts of up to three million characters are built when their row runs and
    // not when the table is set up.
    std::function<std::string()> Content;
    int Cols;
    int Rows;
    bool Cut;
    long long RealCols = 0; // the picture's size named by the cut notice (rows 0: not checked)
    long long RealRows = 0;
};

void PrintTo(const TSizeRow& r, std::ostream* os) { *os << r.Name; }

class SizeFitting : public DocumentCommands, public ::testing::WithParamInterface<TSizeRow> {};

TEST_P(SizeFitting, GridAndSizeControlsFollowTheFile)
{
    WriteFile(Path("in.txt"), GetParam().Content());
    Open(Path("in.txt"));
    TFrmMain& form = Form();
    // The grid has one column and one row more than the picture, for the headings at index 0; the
    // size controls show the picture's own size.
    EXPECT_EQ(form.StringGrid1->ColCount(), GetParam().Cols + 1);
    EXPECT_EQ(form.StringGrid1->RowCount(), GetParam().Rows + 1);
    EXPECT_EQ(form.SELarghezza->value(), GetParam().Cols);
    EXPECT_EQ(form.SEAltezza->value(), GetParam().Rows);
    // Row 0 holds the column numbers, which have to follow the new width.
    for (int c = 1; c <= GetParam().Cols; ++c)
        EXPECT_EQ(form.StringGrid1->Cell(c, 0), std::to_string(c));
    EXPECT_EQ(State(), "Non Modificato");
    if (!GetParam().Cut) {
        EXPECT_TRUE(FDialogs.MessageTexts().isEmpty());
        return;
    }
    // Asserted before the first message is read: front() on an empty list would be undefined.
    ASSERT_EQ(FDialogs.MessageTexts().size(), 1);
    EXPECT_EQ(FDialogs.Messages.front().Kind, TDialogs::TMsgKind::Information);
    if (GetParam().RealRows > 0) {
        EXPECT_EQ(FDialogs.MessageTexts().front(),
                  CutNotice(GetParam().RealCols, GetParam().RealRows));
    }
}

// A picture has at least one cell, so an empty file opens as 1 x 1. Empty lines still count as
// rows: three breaks give 1 x 3. The cut rows sit just past a limit, such as 1001 columns or
// 30,001 lines, or far beyond it, and each side is limited without touching the other.
INSTANTIATE_TEST_SUITE_P(
    Table, SizeFitting,
    ::testing::Values(
        TSizeRow{"ThreeLines", [] { return std::string("12345\r\n123456789012\r\n1234567\r\n"); },
                 12, 3, false},
        TSizeRow{"Empty", [] { return std::string(); }, 1, 1, false},
        TSizeRow{"ThreeEmptyLines", [] { return std::string("\r\n\n\r\n"); }, 1, 3, false},
        TSizeRow{"WiderThanTheGrid", [] { return std::string(57, 'w') + "\n"; }, 57, 1, false},
        TSizeRow{"Exactly100By100",
                 [] {
                     std::string text;
                     for (int i = 0; i < 100; ++i)
                         text += std::string(100, 'q') + "\r\n";
                     return text;
                 },
                 100, 100, false},
        TSizeRow{"LineOf1001", [] { return std::string(1001, 'x'); }, 1000, 1, true, 1001, 1},
        TSizeRow{"LinesOf30001",
                 [] {
                     std::string text;
                     for (int i = 0; i < 30'001; ++i)
                         text += "x\r\n";
                     return text;
                 },
                 1, 30'000, true, 1, 30'001},
        TSizeRow{"OneLongLine", [] { return std::string(3'000'000, 'z'); }, 1000, 1, true,
                 3'000'000, 1},
        TSizeRow{"ManyLines", [] { return std::string(300'000, '\n'); }, 1, 30'000, true, 0,
                 300'000},
        // More than 100 characters wide, but not in bytes: the width counts characters.
        TSizeRow{"Utf8HundredCharacters",
                 [] {
                     std::string line;
                     for (int i = 0; i < 100; ++i)
                         line += "\u2580";
                     return line + "\r\n" + line;
                 },
                 100, 2, false},
        TSizeRow{"Utf8TooWide",
                 [] {
                     std::string line;
                     for (int i = 0; i < 1020; ++i)
                         line += "\u2584";
                     return line;
                 },
                 1000, 1, true, 1020, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// Short lines open with nothing beyond their end, which a save adds nothing for.
TEST_F(DocumentCommands, OpenedShortLinesSaveUnchanged)
{
    WriteFile(Path("three.txt"), "12345\r\n123456789012\r\n1234567\r\n");
    Open(Path("three.txt"));
    for (int c = 6; c <= 12; ++c) {
        EXPECT_EQ(Cell(c, 1), "");
        EXPECT_EQ(Pair(c, 1), DefaultPair);
    }
    Choose(Form().Salva1); // writes to the opened file without asking
    // No spaces may be added to the short lines, so the bytes must equal those written at the
    // start.
    EXPECT_EQ(FileBytes(Path("three.txt")), "12345\r\n123456789012\r\n1234567\r\n");
    EXPECT_EQ(State(), "Salvato");
}

// A picture cut to 1,000 columns on opening is saved as it is shown; 150
// rows are kept whole.
TEST_F(DocumentCommands, CutPictureSavesWhatIsShown)
{
    std::string text = "\x03" "4,1" + std::string(1030, 'w') + "\r\n";
    for (int i = 2; i <= 150; ++i)
        text += "r" + std::to_string(i) + "\r\n";
    WriteFile(Path("big.txt"), text);
    Open(Path("big.txt"));
    EXPECT_EQ(FDialogs.MessageTexts(), QStringList{CutNotice(1030, 150)});
    Choose(Form().Salva1);
    const std::string saved = FileBytes(Path("big.txt"));
    // 1,006 bytes: the code byte, the three characters "4,1", 1,000 letters and the line end of
    // two bytes.
    EXPECT_EQ(saved.substr(0, 1006), "\x03" "4,1" + std::string(1000, 'w') + "\r\n");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 150);
    // The last two lines, six bytes each with their ends, show that the cut in width took no rows.
    EXPECT_EQ(saved.substr(saved.size() - 12), "r149\r\nr150\r\n");
}

TEST_F(DocumentCommands, NewKeepsSizeAndClipBufferAndEmptiesEveryCell)
{
    PutSample();
    // Column 30 lies outside the width of 20. The size is enlarged at the end of the test to show
    // that this cell did not pass into the new document.
    Put(30, 3, "h", 0x12); // hidden beyond the grid's width
    // The new document has a tab of its own: nothing is lost, nothing asked.
    Choose(Form().Nuovo1);
    EXPECT_TRUE(FDialogs.Messages.empty());
    EXPECT_EQ(Form().DocumentCount(), 2);
    const TDocumentSnapshot shot = Snapshot();
    EXPECT_EQ(shot.Cols, 20);
    EXPECT_EQ(shot.Rows, 15);
    // 20 x 15 cells, all without a character and with pair 16, font 1 on background 0.
    EXPECT_EQ(shot.Cells, std::vector<std::string>(300));
    EXPECT_EQ(shot.Pairs, std::vector<int>(300, 16));
    EXPECT_EQ(State(), "Nuovo");
    EXPECT_EQ(FileName(), "");
    // Widening brings column 30 into view, where the old document has its hidden letter.
    SetDocSize(40, 15);
    EXPECT_EQ(Cell(30, 3), "");
}

// The state word and the file name after each command and answer.
enum class EFile { Unchanged, Empty, Chosen };

struct TStateRow {
    const char* Name;
    const char* StartState;
    bool StartWithFile;
    // A pointer to a member, because the table exists before any window does; the test applies it
    // to the window of its own run.
    QAction* TFrmMain::*Command;
    std::vector<TButton> Answers;
    // "good", "missing", "folder" or "" for a cancelled dialog; none when not shown.
    std::vector<const char*> OpenAnswers;
    std::vector<const char*> SaveAnswers;
    const char* EndState;
    // Tells which name the document must have at the end: the one it started with, none, or the
    // one answered in the dialog.
    EFile File;
};

void PrintTo(const TStateRow& r, std::ostream* os) { *os << r.Name; }

class StateWord : public DocumentCommands, public ::testing::WithParamInterface<TStateRow> {
protected:
    std::optional<QString> Answer(const char* kind)
    {
        // An empty word stands for a dialog closed without a choice. Other words become a file in
        // the temporary folder, so "good" is good.txt.
        if (std::string(kind).empty())
            return std::nullopt;
        return Path(QString::fromLatin1(kind) + ".txt");
    }
};

TEST_P(StateWord, FollowsTheCommand)
{
    const TStateRow& row = GetParam();
    WriteFile(Path("good.txt"), "abc\r\n");
    // A folder with a file's name makes a save under the answer "folder" fail; missing.txt is
    // never created, which makes the open fail.
    ASSERT_TRUE(QDir(FDir.path()).mkdir("folder.txt"));
    PutSample();
    // After PutSample, which sets the word to "Modificato" and would overwrite the row's own
    // starting state.
    Form().SetStateWord(QString::fromLatin1(row.StartState));
    const QString startFile = row.StartWithFile ? Path("start.txt") : QString();
    // Only the name is given: start.txt does not exist until a row saves under it.
    Form().SetDocumentFileName(startFile);
    for (TButton b : row.Answers)
        FDialogs.MessageAnswers.push_back(b);
    for (const char* a : row.OpenAnswers)
        FDialogs.OpenAnswers.push_back(Answer(a));
    for (const char* a : row.SaveAnswers)
        FDialogs.SaveAnswers.push_back(Answer(a));

    Choose(Form().*row.Command);

    EXPECT_EQ(State(), QString::fromLatin1(row.EndState));
    // Answers left in a queue mean that a dialog the row expects did not appear.
    EXPECT_TRUE(FDialogs.MessageAnswers.empty() && FDialogs.OpenAnswers.empty() &&
                FDialogs.SaveAnswers.empty())
        << "a dialog was not shown";
    const std::vector<const char*>& answered =
        row.OpenAnswers.empty() ? row.SaveAnswers : row.OpenAnswers;
    // The last answer is the file chosen. A cancelled dialog gives an empty name here, and those
    // rows expect the starting name instead.
    const QString chosen = answered.empty() ? QString() : Answer(answered.back()).value_or(QString());
    switch (row.File) {
    case EFile::Unchanged:
        EXPECT_EQ(FileName(), startFile);
        break;
    case EFile::Empty:
        EXPECT_EQ(FileName(), QString());
        break;
    case EFile::Chosen:
        EXPECT_EQ(FileName(), chosen);
        break;
    }
}

using F = TFrmMain;
// Reading a row: starting word, whether a name is set, command, answers to messages, to Open and
// to Save, then the final word and name. OpenFailed queues an Ok because that failure shows a
// message, and the test demands that the answer is used up. Cancelled and failed commands end with
// the word and the name they started with.
INSTANTIATE_TEST_SUITE_P(
    Table, StateWord,
    ::testing::Values(
        TStateRow{"NewUnmodified", "Non Modificato", true, &F::Nuovo1, {}, {}, {}, "Nuovo",
                  EFile::Empty},
        // New and Open leave the document shown in its tab and show another.
        TStateRow{"NewModified", "Modificato", true, &F::Nuovo1, {}, {}, {}, "Nuovo", EFile::Empty},
        TStateRow{"OpenRead", "Salvato", true, &F::Apri1, {}, {"good"}, {}, "Non Modificato",
                  EFile::Chosen},
        TStateRow{"OpenModifiedRead", "Modificato", false, &F::Apri1, {}, {"good"}, {},
                  "Non Modificato", EFile::Chosen},
        TStateRow{"OpenModifiedCancelled", "Modificato", true, &F::Apri1, {}, {""}, {}, "Modificato",
                  EFile::Unchanged},
        TStateRow{"OpenCancelled", "Salvato", true, &F::Apri1, {}, {""}, {}, "Salvato",
                  EFile::Unchanged},
        // A failed open leaves every document as it was.
        TStateRow{"OpenFailed", "Modificato", true, &F::Apri1, {TButton::Ok}, {"missing"}, {},
                  "Modificato", EFile::Unchanged},
        TStateRow{"SaveWithName", "Modificato", true, &F::Salva1, {}, {}, {}, "Salvato",
                  EFile::Unchanged},
        TStateRow{"SaveAsksName", "Modificato", false, &F::Salva1, {}, {}, {"good"}, "Salvato",
                  EFile::Chosen},
        TStateRow{"SaveNameCancelled", "Modificato", false, &F::Salva1, {}, {}, {""},
                  "Modificato", EFile::Unchanged},
        // A failed save leaves the document under the name it had.
        TStateRow{"SaveFailedModified", "Modificato", false, &F::Salva1, {}, {}, {"folder"},
                  "Modificato", EFile::Unchanged},
        TStateRow{"SaveFailedNew", "Nuovo", false, &F::Salva1, {}, {}, {"folder"}, "Nuovo",
                  EFile::Unchanged},
        TStateRow{"SaveAsChosen", "Non Modificato", true, &F::Salvaconnome1, {}, {}, {"good"},
                  "Salvato", EFile::Chosen},
        TStateRow{"SaveAsCancelled", "Non Modificato", true, &F::Salvaconnome1, {}, {}, {""},
                  "Non Modificato", EFile::Unchanged},
        TStateRow{"SaveAsFailed", "Non Modificato", true, &F::Salvaconnome1, {}, {},
                  {"folder"}, "Non Modificato", EFile::Unchanged}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DocumentCommands, CancelledOpenStillAsksBeforeClosing)
{
    PutSample();
    // No value means the dialog is cancelled.
    FDialogs.OpenAnswers.push_back(std::nullopt);
    Choose(Form().Apri1);
    EXPECT_EQ(Cell(2, 1), "5"); // the document is still there
    FDialogs.MessageAnswers.push_back(TButton::Cancel);
    // close() returns false when the window refuses, which is what Cancel in the question must
    // lead to.
    EXPECT_FALSE(Form().close());
    // One message in all: the cancelled open asked nothing, so this is the question at closing.
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Text,
              "Documenti non salvati:\nSenza nome\n\nSalvare le modifiche prima di uscire?");
    EXPECT_EQ(FDialogs.Messages[0].Kind, TDialogs::TMsgKind::Confirmation);
    EXPECT_EQ(FDialogs.Messages[0].Buttons,
              (std::vector<TButton>{TButton::SaveAll, TButton::DontSave, TButton::Cancel}));
    EXPECT_EQ(State(), "Modificato");
}

TEST_F(DocumentCommands, ExitAsksOnlyForModifiedDocuments)
{
    PutSample();
    FDialogs.MessageAnswers.push_back(TButton::Cancel);
    Choose(Form().Esci1);
    EXPECT_EQ(FDialogs.Messages.size(), 1u);
    // Shown first, since a window that was never visible would pass the check below without having
    // closed.
    Form().show();
    FDialogs.MessageAnswers.push_back(TButton::DontSave);
    Choose(Form().Esci1);
    EXPECT_FALSE(Form().isVisible());
    // One question for each attempt; the total stays at 2 after the new window's exit further
    // down.
    EXPECT_EQ(FDialogs.Messages.size(), 2u);

    RecreateForm();
    Form().show();
    Choose(Form().Esci1); // "Nuovo": no question
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(FDialogs.Messages.size(), 2u);
}

struct TOpenFailureRow {
    const char* Name;
    // Gets the test's folder because its path is known only at run time. Some rows also create
    // there the folder, pipe or file they return.
    std::function<QString(const QTemporaryDir&)> Target;
    const char* Reason;
};

void PrintTo(const TOpenFailureRow& r, std::ostream* os) { *os << r.Name; }

class OpenFailures : public DocumentCommands,
                     public ::testing::WithParamInterface<TOpenFailureRow> {};

TEST_P(OpenFailures, ShowTheMessageAndLeaveTheDocumentAsItWas)
{
    PutSample();
    Form().SetStateWord(QStringLiteral("Salvato"));
    Form().SetDocumentFileName(Path("old.txt"));
    // Taken after the word and the name are set, so the failed open is measured against the
    // complete starting document.
    const TDocumentSnapshot before = Snapshot();
    const QString target = GetParam().Target(FDir);
    Open(target);
    // The message keeps its text and names the file on a second line.
    const QString message = QString::fromUtf8(GetParam().Reason) + '\n' + target;
    // Exactly one failure, so the same error may not be reported twice.
    EXPECT_EQ(Failures(), QStringList{message});
    EXPECT_EQ(State(), "Salvato");
    EXPECT_EQ(FileName(), Path("old.txt"));
    EXPECT_EQ(Snapshot(), before);
    // A failed open must not leave an empty tab behind.
    EXPECT_EQ(Form().DocumentCount(), 1);
    // The program goes on: a later open works.
    WriteFile(Path("ok.txt"), "ok\r\n");
    Open(Path("ok.txt"));
    EXPECT_EQ(State(), "Non Modificato");
}

// A folder or pipe appears under a plain name and under project and ANSI art extensions, and the
// reason expected is the same: the kind of entry decides before the extension does. The pipes have
// no writer, so an open that waits for one would hang the test.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenFailures,
    ::testing::Values(
        TOpenFailureRow{"Missing", [](const QTemporaryDir&) { return QStringLiteral("/nonexistent/x.txt"); },
                        "File non trovato"},
        // What is no file is told for what it is, whatever the name says it holds.
        TOpenFailureRow{"Folder", [](const QTemporaryDir&) { return QDir::tempPath(); },
                        "È una cartella, non un file"},
        TOpenFailureRow{"FolderNamedAsAProject",
                        [](const QTemporaryDir& d) {
                            QDir(d.path()).mkdir("x.tesselvo");
                            return d.filePath("x.tesselvo");
                        },
                        "È una cartella, non un file"},
        TOpenFailureRow{"FolderNamedAsAnsiArt",
                        [](const QTemporaryDir& d) {
                            QDir(d.path()).mkdir("x.ans");
                            return d.filePath("x.ans");
                        },
                        "È una cartella, non un file"},
        TOpenFailureRow{"BelowAFile",
                        [](const QTemporaryDir&) { return QStringLiteral("/dev/null/x.txt"); },
                        "Nome di file non valido"},
        TOpenFailureRow{"Device", [](const QTemporaryDir&) { return QStringLiteral("/dev/zero"); },
                        "È un dispositivo, non un file"},
        TOpenFailureRow{"BytesOfEveryValue",
                        [](const QTemporaryDir& d) {
                            QFile file(d.filePath("bytes.txt"));
                            // 7919 is odd, so each run of 256 bytes holds every value once,
                            // beginning with 0 and 239.
                            if (file.open(QIODevice::WriteOnly))
                                for (int i = 0; i < 70'000; ++i)
                                    file.putChar(static_cast<char>((i * 7919) % 256));
                            // The local QFile closes as the function returns, so all bytes are on
                            // disk before the window opens the file.
                            return d.filePath("bytes.txt");
                        },
                        "Il file non è un testo (un'immagine o un altro file binario?)"},
        TOpenFailureRow{"AnImage",
                        [](const QTemporaryDir& d) {
                            QFile file(d.filePath("pic.png"));
                            // The length is given because the data holds zero bytes, at which a
                            // plain string would end: 8 bytes of PNG signature, 4 of chunk length
                            // and 4 of chunk name make 16.
                            if (file.open(QIODevice::WriteOnly))
                                file.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
                            return d.filePath("pic.png");
                        },
                        "Il file non è un testo (un'immagine o un altro file binario?)"},
        TOpenFailureRow{"Fifo",
                        [](const QTemporaryDir& d) {
                            ::mkfifo(QFile::encodeName(d.filePath("pipe")).constData(), 0600);
                            return d.filePath("pipe");
                        },
                        "È una pipe (FIFO), non un file"},
        TOpenFailureRow{"FifoNamedAsAProject",
                        [](const QTemporaryDir& d) {
                            ::mkfifo(QFile::encodeName(d.filePath("pipe.tesselvo")).constData(), 0600);
                            return d.filePath("pipe.tesselvo");
                        },
                        "È una pipe (FIFO), non un file"},
        TOpenFailureRow{"FifoNamedAsAnsiArt",
                        [](const QTemporaryDir& d) {
                            ::mkfifo(QFile::encodeName(d.filePath("pipe.ans")).constData(), 0600);
                            return d.filePath("pipe.ans");
                        },
                        "È una pipe (FIFO), non un file"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DocumentCommands, OpenWithoutReadPermission)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not bind root";
    WriteFile(Path("locked.txt"), "x\r\n");
    // Leaves the owner write permission alone, so the file exists and is a regular one but cannot
    // be read.
    QFile::setPermissions(Path("locked.txt"), QFileDevice::WriteOwner);
    Open(Path("locked.txt"));
    EXPECT_EQ(Failures(), QStringList{"Accesso al file negato\n" + Path("locked.txt")});
    EXPECT_EQ(State(), "Nuovo");
}

// Codes that IRC clients read without complaint open: no number is ever bad.
TEST_F(DocumentCommands, OddCodesOpenAsIrcClientsShowThem)
{
    WriteFile(Path("odd.txt"), "x\x03,4y\r\n"
                               "x\x03" "4,,y\r\n"
                               "x\x03" "99999999999y\r\n"
                               "\x03" "52,40z\x0f!\r\n");
    Open(Path("odd.txt"));
    EXPECT_EQ(Failures(), QStringList{});
    EXPECT_EQ(Cell(2, 1), "y");
    // Pairs with a default colour or one above 15 are checked in a second form, 1000 + font * 100
    // + background. The code ",4" has no font before its comma, so the font is the default one.
    EXPECT_EQ(Pair(2, 1), 1000 + DefaultColor * 100 + 4); // background 4 on the default font
    EXPECT_EQ(Cell(2, 2), ",");
    // In "4,,y" no digit follows the first comma, so the code is 4 alone and both commas are text
    // in columns 2 and 3.
    EXPECT_EQ(Cell(4, 2), "y");
    EXPECT_EQ(Pair(4, 2), 1000 + 4 * 100 + DefaultColor);
    EXPECT_EQ(Cell(2, 3), "9");  // "99" is the code, the rest is text
    // A code takes two digits at most. Of the eleven nines two are the code and nine are text in
    // columns 2 to 10, which puts the y in column 11.
    EXPECT_EQ(Cell(11, 3), "y");
    // 1000 + 5200 + 40 = 6240: neither number is folded into the sixteen basic colours.
    EXPECT_EQ(Pair(1, 4), 1000 + 52 * 100 + 40); // colours beyond the sixteen are kept
    EXPECT_EQ(Pair(2, 4), DefaultPair);           // byte 15 resets
    EXPECT_EQ(State(), "Non Modificato");
    EXPECT_EQ(FileName(), Path("odd.txt"));
    EXPECT_EQ(FDialogs.MessageTexts(), QStringList{});
}

// A file guessed wrong opens again in the other encoding; a UTF-8 document
// stays UTF-8 when saved.
TEST_F(DocumentCommands, ReopensWithTheChosenEncoding)
{
    WriteFile(Path("blocks.txt"), "\x03" "4,1\u2580\u2584\r\n");
    Open(Path("blocks.txt"));
    EXPECT_EQ(Cell(1, 1), "\u2580");
    EXPECT_EQ(Cell(2, 1), "\u2584");
    EXPECT_EQ(Form().FPanelEncoding->text(), "UTF-8");

    Choose(Form().RiapriAnsi1);
    // U+2580 is E2 96 80 in UTF-8. Read one byte at a time, E2 is the letter expected in column 1
    // and 80 the euro sign in column 3.
    EXPECT_EQ(Cell(1, 1), "\u00E2");   // the three bytes of U+2580 as Windows-1252
    EXPECT_EQ(Cell(3, 1), "\u20AC");
    // Two characters of three bytes each become six columns, plus the heading column.
    EXPECT_EQ(Form().StringGrid1->ColCount(), 7);
    EXPECT_EQ(Form().FPanelEncoding->text(), "ANSI");

    Choose(Form().RiapriUtf81);
    // The block is whole again after the detour through ANSI, so the reopening changed nothing in
    // what was read.
    EXPECT_EQ(Cell(1, 1), "\u2580");
    Put(2, 1, "a", 16);
    Form().SetStateWord(QStringLiteral("Modificato"));
    Choose(Form().Salva1);
    // The first cell keeps its code 4,1. The replaced one has pair 16 and is written with 1,0, in
    // the encoding the document was reopened in.
    EXPECT_EQ(FileBytes(Path("blocks.txt")), "\x03" "4,1\u2580" "\x03" "1,0a\r\n");
    EXPECT_EQ(Form().FPanelEncoding->text(), "UTF-8");
}

TEST_F(DocumentCommands, ReopenAsksBeforeLosingChanges)
{
    WriteFile(Path("blocks.txt"), "\u2580\r\n");
    Open(Path("blocks.txt"));
    Put(1, 1, "x", 16);
    Form().SetStateWord(QStringLiteral("Modificato"));
    // No refuses the reopening, so the unsaved x and the state word must survive.
    FDialogs.MessageAnswers.push_back(TButton::No);
    Choose(Form().RiapriAnsi1);
    EXPECT_EQ(Cell(1, 1), "x");
    EXPECT_EQ(State(), "Modificato");
    EXPECT_EQ(FDialogs.MessageTexts().size(), 1);
}

struct TSaveFailureRow {
    const char* Name;
    // Gets the test's folder and may first create the pipe or link that it returns.
    std::function<QString(const QTemporaryDir&)> Target;
    const char* Message;
};

void PrintTo(const TSaveFailureRow& r, std::ostream* os) { *os << r.Name; }

class SaveFailures : public DocumentCommands,
                     public ::testing::WithParamInterface<TSaveFailureRow> {};

TEST_P(SaveFailures, ShowTheMessageAndKeepTheStateWord)
{
    // Serves two ends: one row uses it as if it were a folder, and every row checks that its
    // contents are untouched.
    WriteFile(Path("old.txt"), "old\r\n");
    ASSERT_TRUE(QDir(FDir.path()).mkdir("folder"));
    PutSample();
    SaveAs(GetParam().Target(FDir));
    EXPECT_EQ(Failures(), QStringList{GetParam().Message});
    // The document is still modified, so the user is asked again before the picture can be lost.
    EXPECT_EQ(State(), "Modificato");
    EXPECT_EQ(FileBytes(Path("old.txt")), "old\r\n");
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
    EXPECT_EQ(Cell(2, 1), "5");
    // Only the rows with a pipe create it. It must still be a pipe afterwards: a save that
    // replaces its target by a rename would have put a regular file in its place.
    if (QFileInfo::exists(Path("pipe"))) {
        // The word struct is needed, as a function of the same name hides the type.
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(Path("pipe")).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveFailures,
    ::testing::Values(
        TSaveFailureRow{"NameIsAFolder", [](const QTemporaryDir& d) { return d.filePath("folder"); },
                        "Accesso al file negato"},
        TSaveFailureRow{"ParentIsAFile",
                        [](const QTemporaryDir& d) { return d.filePath("old.txt/new.txt"); },
                        "Nome di file non valido"},
        TSaveFailureRow{"MissingFolder",
                        [](const QTemporaryDir& d) { return d.filePath("none/new.txt"); },
                        "File non trovato"},
        // Not a regular file: refused before it is opened, so a pipe cannot
        // block the window until someone reads it.
        TSaveFailureRow{"Device", [](const QTemporaryDir&) { return QStringLiteral("/dev/full"); },
                        "Accesso al file negato"},
        TSaveFailureRow{"Fifo",
                        [](const QTemporaryDir& d) {
                            ::mkfifo(QFile::encodeName(d.filePath("pipe")).constData(), 0600);
                            return d.filePath("pipe");
                        },
                        "Accesso al file negato"},
        TSaveFailureRow{"LinkToFifo",
                        [](const QTemporaryDir& d) {
                            ::mkfifo(QFile::encodeName(d.filePath("pipe")).constData(), 0600);
                            // The name is a link but its target decides: the save is refused and
                            // the pipe behind the link stays.
                            QFile::link(d.filePath("pipe"), d.filePath("link.txt"));
                            return d.filePath("link.txt");
                        },
                        "Accesso al file negato"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DocumentCommands, SaveIntoReadOnlyFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not bind root";
    ASSERT_TRUE(QDir(FDir.path()).mkdir("locked"));
    // The folder can be entered and listed, but no new file can be made in it.
    QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    PutSample();
    SaveAs(Path("locked/new.txt"));
    EXPECT_EQ(Failures(), QStringList{"Accesso al file negato"});
    EXPECT_EQ(State(), "Modificato");
}

// A write that fails halfway leaves the old file as it was.
TEST_F(DocumentCommands, SaveFailingMidwayKeepsTheOldFile)
{
    WriteFile(Path("doc.txt"), "old\r\n");
    // The large grid makes the saved text longer than the 2,000 bytes allowed below, so the write
    // breaks off partway.
    SetDocSize(100, 100);
    PutSample();
    // Set directly, so Save goes to this existing file without asking for a name.
    Form().SetDocumentFileName(Path("doc.txt"));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Without this the signal for passing the limit would end the test program instead of letting
    // the write fail.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The hard limit keeps its value, which is what allows the old soft limit to be set again.
    small.rlim_cur = 2000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Choose(Form().Salva1);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Restored before any check, so neither a failed check nor a later test meets the lowered
    // limit.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Failures(), QStringList{"Errore di I/O " + QString::number(EFBIG)});
    EXPECT_EQ(FileBytes(Path("doc.txt")), "old\r\n");
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{"doc.txt"});
    // The failed save must not pass for a successful one, or closing would drop the picture
    // without a question.
    EXPECT_EQ(State(), "Modificato");
}

TEST_F(DocumentCommands, SaveAsAlwaysAsksAndAddsTxtToATypedNameWithoutExtension)
{
    PutSample();
    SaveAs(Path("noext"));
    // The answer had no extension, and the name the document takes has the ".txt" that was added
    // to it.
    EXPECT_EQ(FileName(), Path("noext.txt"));
    EXPECT_TRUE(QFileInfo::exists(Path("noext.txt")));
    EXPECT_EQ(FDialogs.SaveDefaultExtensions, QStringList{QStringLiteral("txt")});
    Form().SetStateWord(QStringLiteral("Modificato"));
    SaveAs(Path("second.txt"));
    // The filters record one entry for each name dialog: a second one appeared although the
    // document already had a name.
    EXPECT_EQ(FDialogs.SaveFilters.size(), 2);
    Choose(Form().Salva1); // later saves go to the last chosen name
    // Still 2, so the plain Save wrote without showing a dialog.
    EXPECT_EQ(FDialogs.SaveFilters.size(), 2);
    EXPECT_EQ(FileName(), Path("second.txt"));
}

} // namespace
