// The grid's context menu: cut, copy, paste, clear, fill and the phrase
// command, driven through the menu's actions.
#include "DocumentsFixture.h"

#include "ColorMap.h"
#include "ColorToolButton.h"
#include "StatusBar.h"
#include "StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>
#include <QMenu>
#include <QSet>

#include <optional>
#include <set>

namespace {

// Drives cut, copy, paste, clear, fill and the phrase command through the menu's own actions, so a
// test passes only when showing the menu has enabled and wired the action it chooses. A test puts
// cells, selects, runs a command and then reads the cells, the pairs, the state word or a whole
// snapshot back from the form. The copy buffer, the scripted dialog answers and the undo history
// are shared along the way, so the order of Select, Command and Paste matters: each command works
// on the selection left by the call before it.
class SelectionCommands : public TDocumentsFixture {
protected:
    void SetUp() override
    {
        TDocumentsFixture::SetUp();
        // The phrase file is written anew for each test, after the base set-up. It holds the byte
        // F9 for "ù", not UTF-8, and an empty third line; the phrase box test expects both to come
        // back as phrases, "Più colori" and "".
        WriteFile(Path("frasi.txt"), "Ciao a tutti!\r\nPi\xF9 colori\r\n\r\nBuona serata\r\n");
    }
    // A 2 x 2 block at (1, 1): characters A B / C and an empty cell, four pairs.
    void PutBlock()
    {
        // A pair packs the font colour in the high four bits and the background in the low four:
        // 0x41 is font 4 on background 1. The four pairs differ, so a cell pasted in the wrong
        // place shows by its colours even where its text is blank.
        Put(1, 1, "A", 0x41);
        Put(2, 1, "B", 0x52);
        Put(1, 2, "C", 0x63);
        Put(2, 2, "", 0x74);
    }
    void Command(QAction* action)
    {
        // The menu is shown before the action is chosen because showing it is what brings the
        // actions' enabling up to date with the selection.
        ShowContextMenu();
        Choose(action);
    }
    // "Incolla" from the context menu, and the block floating at the
    // selection placed (Enter).
    void Paste()
    {
        // The paste takes two steps: the action only floats the block, and Enter, sent to the
        // grid, writes it. Without the Enter the cells would still hold their old content when a
        // test reads them.
        Command(Form().Incolla1);
        QTest::keyClick(Form().StringGrid1, Qt::Key_Return);
    }
    void Phrase(std::optional<QString> answer)
    {
        // The answer is queued first, since the box is answered from the queue while the command
        // runs. std::nullopt stands for Cancel, which differs from an empty text that is accepted.
        FDialogs.InputAnswers.push_back(std::move(answer));
        Command(Form().Frase1);
    }
    std::string Row(int row, int from, int to)
    {
        // An empty cell becomes "_", so it can be told from a cell that holds a space. Pasting and
        // filling turn empty cells into spaces, and a result such as "ABC " depends on that
        // difference.
        std::string text;
        for (int c = from; c <= to; ++c)
            text += Cell(c, row).empty() ? "_" : Cell(c, row);
        return text;
    }
};

TEST_F(SelectionCommands, MenuEnablingFollowsSelectionAndFirstCopy)
{
    TFrmMain& form = Form();
    // Until the context menu has been shown these three start disabled; the loop below then sees
    // clear become enabled for a single cell too.
    EXPECT_FALSE(form.Incolla1->isEnabled());
    EXPECT_FALSE(form.PMCancella->isEnabled());
    EXPECT_FALSE(form.Selezione1->menuAction()->isEnabled());

    // The submenu needs more than one cell: two cells side by side or one above the other are
    // enough. The last row is a single cell again, which shows that the enabling is also taken
    // back after a block.
    const struct {
        TGridRect Selection;
        bool Block;
    } rows[] = {{{3, 3, 3, 3}, false}, {{3, 3, 4, 3}, true}, {{3, 3, 3, 4}, true},
                {{2, 2, 9, 9}, true},  {{7, 1, 7, 1}, false}};
    for (const auto& row : rows) {
        Select(row.Selection.Left, row.Selection.Top, row.Selection.Right, row.Selection.Bottom);
        ShowContextMenu();
        EXPECT_EQ(form.Selezione1->menuAction()->isEnabled(), row.Block);
        EXPECT_TRUE(form.PMCancella->isEnabled());
        EXPECT_TRUE(form.Riempi1->isEnabled());
        EXPECT_EQ(form.StringGrid1->Selection(), row.Selection); // the click moved nothing
    }

    Command(form.Copia1);
    EXPECT_TRUE(form.Incolla1->isEnabled());
    // A new document does not disable paste, because the buffer belongs to the editor and not to
    // the document.
    Choose(form.Nuovo1);
    EXPECT_TRUE(form.Incolla1->isEnabled());
}

TEST_F(SelectionCommands, SingleCellCopyPasteCutClear)
{
    Put(3, 3, "Q", 0x41);
    Select(3, 3, 3, 3);
    Command(Form().Copia1);
    EXPECT_EQ(State(), "Nuovo"); // copying changes nothing

    Select(5, 5, 5, 5);
    Paste();
    EXPECT_EQ(Cell(5, 5), "Q");
    EXPECT_EQ(Pair(5, 5), 0x41);
    EXPECT_EQ(State(), "Modificato");

    // Cutting leaves the cell empty with pair 16, which is 0x10: font 1 on background 0. The paste
    // at (6, 6) then shows that the cut filled the buffer before it cleared the cell.
    Select(3, 3, 3, 3);
    Command(Form().Taglia1);
    EXPECT_EQ(Cell(3, 3), "");
    EXPECT_EQ(Pair(3, 3), 16);
    Select(6, 6, 6, 6);
    Paste();
    EXPECT_EQ(Cell(6, 6), "Q");

    // The pastes above have already made the state "Modificato". Setting another word by hand lets
    // the check below see that the clear itself changes it.
    Form().SetStateWord(QStringLiteral("Salvato"));
    Command(Form().PMCancella);
    EXPECT_EQ(Cell(6, 6), "");
    EXPECT_EQ(Pair(6, 6), 16);
    EXPECT_EQ(State(), "Modificato");
}

TEST_F(SelectionCommands, BlockPasteLandsAtTopLeftWhateverTheSelection)
{
    PutBlock();
    Select(1, 1, 2, 2);
    Command(Form().Copia1);
    // Taken after the copy, so it includes the source block. Only the four pasted cells are then
    // changed in the expected copy, and comparing whole snapshots also catches a stray write
    // anywhere else, such as in the rest of the 5 x 5 selection.
    const TDocumentSnapshot before = Snapshot();

    Select(5, 7, 9, 11);
    Paste();
    TDocumentSnapshot expected = before;
    // Snapshots keep the cells row by row from index 0, while the grid counts from 1. With 20
    // columns, (5, 7) is 6 * 20 + 4 = 124 and (6, 8) is 7 * 20 + 5 = 145.
    const auto at = [&](int c, int r) { return std::size_t((r - 1) * expected.Cols + (c - 1)); };
    const struct {
        int C, R;
        const char* Text;
        int Pair;
    } pasted[] = {{5, 7, "A", 0x41}, {6, 7, "B", 0x52}, {5, 8, "C", 0x63}, {6, 8, " ", 0x74}};
    for (const auto& p : pasted) {
        expected.Cells[at(p.C, p.R)] = p.Text; // an empty cell comes back as a space
        expected.Pairs[at(p.C, p.R)] = p.Pair;
    }
    EXPECT_EQ(Snapshot(), expected);
}

TEST_F(SelectionCommands, CutAndPasteMovesTheBlock)
{
    PutBlock();
    Select(1, 1, 2, 2);
    Command(Form().Taglia1);
    Select(10, 10, 10, 10);
    Paste();
    // Both the texts and the pairs of the source go back to the empty state; (2, 2) had no text
    // but had pair 0x74, so its colours are what prove that it was cut.
    EXPECT_EQ(Row(1, 1, 2) + Row(2, 1, 2), "____");
    EXPECT_EQ(Pair(1, 1), 16);
    EXPECT_EQ(Pair(2, 2), 16);
    EXPECT_EQ(Row(10, 10, 11) + Row(11, 10, 11), "ABC ");
    EXPECT_EQ(Pair(11, 11), 0x74);
}

// A paste that runs past the picture's edges asks whether the picture
// should grow: yes grows it as far as the block needs (never past the
// largest size), no cuts the block and says so. Either way the paste, with
// the growth, is one step of the history.
struct TEdgePasteRow {
    const char* Name;
    int DocCols, DocRows;
    int Col, Row; // where the 2 x 2 block goes
    std::optional<TDialogs::TMsgButton> Answer; // nothing: no question
    int ColsAfter, RowsAfter;
    const char* Note; // the status bar's note, "" for none
};

void PrintTo(const TEdgePasteRow& r, std::ostream* os) { *os << r.Name; }

class EdgePaste : public SelectionCommands, public ::testing::WithParamInterface<TEdgePasteRow> {};

TEST_P(EdgePaste, GrowsOrCutsAsAnsweredInOneStep)
{
    const TEdgePasteRow& p = GetParam();
    // The size is set before the block and the snapshot, so that this resize is not counted in the
    // one step expected of the paste.
    SetDocSize(p.DocCols, p.DocRows);
    PutBlock();
    Select(1, 1, 2, 2);
    Command(Form().Copia1);
    Select(p.Col, p.Row, p.Col, p.Row);
    // Snapshot and history index are read last before the paste. Undo must bring back this exact
    // snapshot, its size included, and the index must go up by one even when the picture has grown
    // as well.
    const TDocumentSnapshot before = Snapshot();
    const int stepsBefore = Form().FUndoStack->index();
    if (p.Answer)
        FDialogs.MessageAnswers.push_back(*p.Answer);

    Paste();

    // The question gives the size of the whole block, also when only a part of it lies outside.
    // Comparing with an empty list makes a needless question fail the row that fits.
    const QStringList asked =
        p.Answer ? QStringList{QStringLiteral("Il disegno incollato è di 2 x 2 celle: ingrandire il disegno?")}
                 : QStringList{};
    EXPECT_EQ(FDialogs.MessageTexts(), asked);
    // ColCount and RowCount include the fixed heading column and row, so the picture's size is one
    // less.
    EXPECT_EQ(Form().StringGrid1->ColCount() - 1, p.ColsAfter);
    EXPECT_EQ(Form().StringGrid1->RowCount() - 1, p.RowsAfter);
    if (*p.Note)
        EXPECT_EQ(Form().FPanelLineBytes->text(), QString::fromUtf8(p.Note));
    else
        EXPECT_FALSE(Form().FPanelLineBytes->text().startsWith(QStringLiteral("Incollate")));
    // The block's cells inside the picture, and none kept beyond it.
    const std::string texts[2][2] = {{"A", "B"}, {"C", " "}};
    const int pairs[2][2] = {{0x41, 0x52}, {0x63, 0x74}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            // Each block cell is checked against the size after the paste. For "WiderNo" the block
            // starts at (20, 14) in a 20 x 15 picture: column 20 takes "A" and "C", while column
            // 21 must read as empty, so the part cut off is not stored beyond the edge.
            const int col = p.Col + c, row = p.Row + r;
            if (col <= p.ColsAfter && row <= p.RowsAfter) {
                EXPECT_EQ(Cell(col, row), texts[r][c]) << col << "," << row;
                EXPECT_EQ(Pair(col, row), pairs[r][c]) << col << "," << row;
            } else {
                EXPECT_EQ(Cell(col, row), "") << "kept out of sight at " << col << "," << row;
            }
        }
    }
    const TDocumentSnapshot after = Snapshot();

    EXPECT_EQ(Form().FUndoStack->index(), stepsBefore + 1);
    // Undo and redo are compared by whole snapshot, so a step that restored the cells but not the
    // size, or the reverse, would fail.
    Form().Annulla1->trigger();
    EXPECT_EQ(Snapshot(), before);
    Form().Ripeti1->trigger();
    EXPECT_EQ(Snapshot(), after);
}

// The block covers two columns and two rows from its start. At (19, 14) it ends exactly at (20,
// 15) and fits; at (20, 15) it needs 21 x 16. In the last row it would need 1001 x 16, but the
// width stops at 1000, so the height grows, one column is lost and the note appears despite the
// yes.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgePaste,
    ::testing::Values(
        TEdgePasteRow{"FitsWithoutAQuestion", 20, 15, 19, 14, std::nullopt, 20, 15, ""},
        TEdgePasteRow{"WiderYes", 20, 15, 20, 14, TDialogs::TMsgButton::Yes, 21, 15, ""},
        TEdgePasteRow{"TallerYes", 20, 15, 19, 15, TDialogs::TMsgButton::Yes, 20, 16, ""},
        TEdgePasteRow{"BothYes", 20, 15, 20, 15, TDialogs::TMsgButton::Yes, 21, 16, ""},
        TEdgePasteRow{"WiderNo", 20, 15, 20, 14, TDialogs::TMsgButton::No, 20, 15,
                      "Incollate 1 x 2 celle di 2 x 2"},
        TEdgePasteRow{"BothNo", 20, 15, 20, 15, TDialogs::TMsgButton::No, 20, 15,
                      "Incollate 1 x 1 celle di 2 x 2"},
        TEdgePasteRow{"YesStopsAtTheLargestWidth", 1000, 15, 1000, 15, TDialogs::TMsgButton::Yes, 1000, 16,
                      "Incollate 1 x 2 celle di 2 x 2"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A picture from another program, larger than a new document, pasted whole.
TEST_F(SelectionCommands, LargeClipboardPictureGrowsANewDocument)
{
    std::string text;
    for (int row = 1; row <= 150; ++row) {
        // Each line begins with a colour code, font then background. The letter right after "1"
        // matters: a digit there could be read as part of the background number.
        text += "\x03" + std::to_string(row % 16) + ",1";
        for (int col = 1; col <= 60; ++col)
            text += static_cast<char>('a' + (col + row) % 26);
        text += "\r\n";
    }
    QApplication::clipboard()->setText(QString::fromUtf8(text));
    Select(1, 1, 1, 1);
    FDialogs.MessageAnswers.push_back(TDialogs::TMsgButton::Yes);
    Paste();

    EXPECT_EQ(FDialogs.MessageTexts(),
              QStringList{QStringLiteral("Il disegno incollato è di 60 x 150 celle: ingrandire il disegno?")});
    EXPECT_EQ(Form().SELarghezza->value(), 60);
    EXPECT_EQ(Form().SEAltezza->value(), 150);
    // Column 60 of row 150 gives 210 % 26 = 2, the letter "c", and font 150 % 16 = 6. Checking the
    // far corner shows that nothing was cut, and the line break that ends the text adds no row
    // 151.
    EXPECT_EQ(Cell(60, 150), std::string(1, static_cast<char>('a' + 210 % 26)));
    EXPECT_EQ(Form().FPicture->At(60, 150).Font, 150 % 16);
    Form().Annulla1->trigger();
    EXPECT_EQ(Form().SELarghezza->value(), 20);
    EXPECT_EQ(Form().SEAltezza->value(), 15);
    EXPECT_EQ(Cell(1, 1), "");
}

TEST_F(SelectionCommands, ClearKeepsTheCopyBuffer)
{
    PutBlock();
    Select(1, 1, 2, 2);
    Command(Form().Copia1);
    // The cleared area is wider than the copied one, so a buffer overwritten by the clear would
    // paste blanks instead of the block.
    Select(1, 1, 3, 2);
    Command(Form().PMCancella);
    EXPECT_EQ(Row(1, 1, 3) + Row(2, 1, 3), "______");
    Select(4, 4, 4, 4);
    Paste();
    EXPECT_EQ(Row(4, 4, 5) + Row(5, 4, 5), "ABC ");
}

TEST_F(SelectionCommands, CopyBufferSurvivesNewAndOpen)
{
    PutBlock();
    Select(1, 1, 2, 2);
    Command(Form().Copia1);
    Choose(Form().Nuovo1);
    WriteFile(Path("other.txt"), "xxxxx\r\nxxxxx\r\nxxxxx\r\n");
    FDialogs.OpenAnswers.push_back(Path("other.txt"));
    Choose(Form().Apri1);
    Select(2, 2, 2, 2);
    Paste();
    // The opened file is 5 x 3 of "x". The block at (2, 2) makes row 2 "xABxx" and row 3 "xC xx",
    // its empty cell having become a space.
    EXPECT_EQ(Row(2, 1, 5) + Row(3, 1, 5), "xABxxxC xx");
    EXPECT_EQ(Pair(2, 2), 0x41);
}

struct TFillRow {
    const char* Name;
    bool Font, Back, Char;
    // Expected texts and pairs of the 2 x 2 block after the fill.
    std::vector<std::string> Texts;
    // Listed left to right, then down. A part left unchecked keeps its half of the pair: with font
    // 4 alone 0x2C becomes 0x4C, with background 7 alone it becomes 0x27.
    std::vector<int> Pairs;
};

void PrintTo(const TFillRow& r, std::ostream* os) { *os << r.Name; }

class Fill : public SelectionCommands, public ::testing::WithParamInterface<TFillRow> {};

// The current character is "#!" (only its first character fills), font 4, background 7.
TEST_P(Fill, WritesTheCheckedPartsBackIntoTheBlock)
{
    // The four cells cover a text of two characters, empty cells and several pairs. Even with no
    // part checked the fill rewrites the block: "Xy" is cut to "X" and an empty cell becomes a
    // space.
    Put(3, 3, "Xy", 0x2C);
    Put(4, 3, "", 16);
    Put(3, 4, "z", 0x91);
    Put(4, 4, "", 0xFF);
    // "K" is put into the buffer before the fill, so that the paste at the end can tell whether
    // the fill has replaced it.
    Put(1, 1, "K", 0x12);
    Select(1, 1, 1, 1);
    Command(Form().Copia1);
    TFrmMain& form = Form();
    form.SetCurrentChar("#!");
    form.TBFontColor->SetImageIndex(4);
    form.TBBackGColor->SetImageIndex(7);
    form.ColoreCarattere1->setChecked(GetParam().Font);
    form.ColoreSfondo1->setChecked(GetParam().Back);
    form.Carattere1->setChecked(GetParam().Char);

    Select(3, 3, 4, 4);
    Command(form.Riempi1);
    EXPECT_EQ((std::vector<std::string>{Cell(3, 3), Cell(4, 3), Cell(3, 4), Cell(4, 4)}),
              GetParam().Texts);
    EXPECT_EQ((std::vector<int>{Pair(3, 3), Pair(4, 3), Pair(3, 4), Pair(4, 4)}), GetParam().Pairs);
    EXPECT_EQ(Cell(5, 3), "");
    EXPECT_EQ(State(), "Modificato");
    EXPECT_EQ(form.StringGrid1->Selection(), (TGridRect{3, 3, 4, 4}));

    // The copy buffer is not touched by a fill.
    Select(10, 10, 10, 10);
    Paste();
    EXPECT_EQ(Cell(10, 10), "K");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Fill,
    ::testing::Values(
        TFillRow{"All", true, true, true, {"#", "#", "#", "#"}, {0x47, 0x47, 0x47, 0x47}},
        TFillRow{"FontOnly", true, false, false, {"X", " ", "z", " "}, {0x4C, 0x40, 0x41, 0x4F}},
        TFillRow{"BackOnly", false, true, false, {"X", " ", "z", " "}, {0x27, 0x17, 0x97, 0xF7}},
        TFillRow{"CharOnly", false, false, true, {"#", "#", "#", "#"}, {0x2C, 16, 0x91, 0xFF}},
        TFillRow{"None", false, false, false, {"X", " ", "z", " "}, {0x2C, 16, 0x91, 0xFF}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SelectionCommands, PhraseBoxProposesOneOfThePhrases)
{
    const std::set<QString> phrases{"Ciao a tutti!", QString::fromUtf8("Più colori"), "",
                                    "Buona serata", "Author: Quellmar"};
    Form().SetStateWord(QStringLiteral("Salvato"));
    // The proposal varies from one call to the next, so each one is checked only for being a known
    // phrase, and the forty together for showing more than one.
    for (int i = 0; i < 40; ++i)
        Phrase(std::nullopt);
    ASSERT_EQ(FDialogs.Inputs.size(), 40u);
    std::set<QString> proposed;
    for (const auto& input : FDialogs.Inputs) {
        EXPECT_EQ(input.Caption, "Inserisci la frase");
        EXPECT_EQ(input.Prompt, "Scegli una frase da inserire nel punto selezionato:");
        EXPECT_EQ(input.MaxLength, 255);
        EXPECT_TRUE(phrases.count(input.DefaultText)) << input.DefaultText.toStdString();
        proposed.insert(input.DefaultText);
    }
    EXPECT_GT(proposed.size(), 1u);
    // Cancel changes nothing.
    EXPECT_EQ(State(), "Salvato");
    // 300 empty cells are the whole 20 x 15 document, so a cancelled phrase has written nowhere.
    EXPECT_EQ(Snapshot().Cells, std::vector<std::string>(300));
}

TEST_F(SelectionCommands, EmptyPhraseFileProposesTheAuthor)
{
    WriteFile(Path("frasi.txt"), "");
    Phrase(std::nullopt);
    ASSERT_EQ(FDialogs.Inputs.size(), 1u);
    EXPECT_EQ(FDialogs.Inputs[0].DefaultText, "Author: Quellmar");
}

struct TPhraseRow {
    const char* Name;
    // Only the top left cell counts: the phrase starts there and is not held inside the block.
    TGridRect Selection;
    QString Text;
    // Rows 2, 3 and 15 from column 1 to 20 afterwards ('_' for an empty cell).
    std::string Row2, Row3, Row15;
};

void PrintTo(const TPhraseRow& r, std::ostream* os) { *os << r.Name; }

class PhraseWriting : public SelectionCommands, public ::testing::WithParamInterface<TPhraseRow> {};

TEST_P(PhraseWriting, FillsRowsFromTheStartCell)
{
    const TPhraseRow& row = GetParam();
    // This cell has colours but no text. Where the phrase crosses it, as in "WrapsToColumnOne",
    // its pair must still be 0x41 afterwards.
    Put(19, 2, "", 0x41);
    Select(row.Selection.Left, row.Selection.Top, row.Selection.Right, row.Selection.Bottom);
    Phrase(row.Text);
    EXPECT_EQ(Row(2, 1, 20), row.Row2);
    EXPECT_EQ(Row(3, 1, 20), row.Row3);
    EXPECT_EQ(Row(15, 1, 20), row.Row15);
    // These two cells lie just below and just right of the 20 x 15 document; a phrase too long for
    // it must not spill there or enlarge it.
    EXPECT_EQ(Cell(1, 16), "");
    EXPECT_EQ(Cell(21, 2), "");
    EXPECT_EQ(Pair(19, 2), 0x41); // the phrase takes the cells' colours
    EXPECT_EQ(State(), "Modificato");
}

// From column 17, "abcdefg" puts four letters in row 2 and goes on at column 1 of row 3. "xyz12"
// does the same from a block that begins at column 18, so the wrap goes to column 1 and not to the
// block's left edge. From (18, 15) only "abc" fits, and the rest is dropped because no row
// follows.
INSTANTIATE_TEST_SUITE_P(
    Table, PhraseWriting,
    ::testing::Values(
        TPhraseRow{"Fits", {3, 2, 3, 2}, "Ciao", "__Ciao______________", "____________________",
                   "____________________"},
        TPhraseRow{"WrapsToColumnOne", {17, 2, 17, 2}, "abcdefg", "________________abcd",
                   "efg_________________", "____________________"},
        TPhraseRow{"StartsAtBlockCorner", {18, 2, 20, 3}, "xyz12", "_________________xyz",
                   "12__________________", "____________________"},
        TPhraseRow{"CutAtTheLastRow", {18, 15, 18, 15}, "abcdef", "____________________",
                   "____________________", "_________________abc"},
        TPhraseRow{"AnsiCharacters", {1, 3, 1, 3}, QString::fromUtf8("Più €"),
                   "____________________", "Pi\u00F9 \u20AC_______________", "____________________"},
        TPhraseRow{"Blocks", {1, 3, 1, 3}, QString::fromUtf8("\u2580\u2588\u2584"),
                   "____________________", "\u2580\u2588\u2584_________________",
                   "____________________"},
        TPhraseRow{"Empty", {1, 2, 1, 2}, "", "____________________", "____________________",
                   "____________________"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SelectionCommands, MissingPhraseFileIsReportedWithItsPath)
{
    QFile::remove(Path("frasi.txt"));
    Form().SetStateWord(QStringLiteral("Salvato"));
    Command(Form().Frase1);
    // The file is read before the box opens, so a missing file gives one failure message, no box
    // and no change of state.
    EXPECT_TRUE(FDialogs.Inputs.empty());
    EXPECT_EQ(Failures(), QStringList{"Impossibile aprire il file \"" + Path("frasi.txt") +
                                      "\". File non trovato"});
    EXPECT_EQ(State(), "Salvato");
}

} // namespace
