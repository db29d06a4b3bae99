// The system clipboard as IRC text: copies go out as IRC-coded lines, text
// from elsewhere comes in read like a file, and the shortcuts of the
// "Modifica" menu reach both.
#include "EditorFixture.h"
#include "PictureAccess.h"

#include <QAction>
#include <QMimeData>
#include <QUndoStack>

namespace {

const QString K = QStringLiteral("\x03");

class Clipboard : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Red A, B on yellow; then a digit in the same colours and an empty cell.
        Put(2, 2, "A", 0x48);
        Put(3, 2, "B", 0x48);
        Put(2, 3, "7", 0x48);
        Put(3, 3, "", 16);
    }
    void Put(int col, int row, const std::string& text, int pair)
    {
        Grid()->SetCell(col, row, text);
        SetPairOf(*Frm->FCanvas, col, row, static_cast<unsigned char>(pair));
    }
    void Select(int left, int top, int right, int bottom)
    {
        Grid()->SetSelection({left, top, right, bottom});
    }
    struct TCell {
        int Col, Row;
        std::string Text;
        int Pair;
    };
    void ExpectCells(std::initializer_list<TCell> cells)
    {
        for (const TCell& c : cells) {
            EXPECT_EQ(Text(c.Col, c.Row), c.Text) << c.Col << "," << c.Row;
            EXPECT_EQ(Pair(c.Col, c.Row), c.Pair) << c.Col << "," << c.Row;
        }
    }
    // "Incolla", and the block floating at the selection placed (Enter).
    void Paste()
    {
        Frm->Incolla1->trigger();
        Key(Qt::Key_Return);
    }
    static QString ClipboardText() { return QApplication::clipboard()->text(); }
    static void SetClipboardText(const QString& text) { QApplication::clipboard()->setText(text); }
};

TEST_F(Clipboard, CopyPutsTheSelectionAsIrcLines)
{
    Select(2, 2, 3, 3);
    Frm->Copia1->trigger();
    // Each row coded from the default colours on; a digit after a code makes
    // the code's last number two digits long.
    EXPECT_EQ(ClipboardText(), K + "4,8AB\n" + K + "4,08" "7" + K + "1,0 \n");
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
}

// Characters beyond Windows-1252 leave and come back as themselves.
TEST_F(Clipboard, BlockCharactersTravelAsThemselves)
{
    Put(5, 5, "\u2580", 0x4C);
    Put(6, 5, "\u2584", 0x4C);
    Select(5, 5, 6, 5);
    Frm->Copia1->trigger();
    EXPECT_EQ(ClipboardText(), K + QStringLiteral("4,12\u2580\u2584\n"));
    SetClipboardText(K + QStringLiteral("3,1\u2588\u2591"));
    Select(1, 8, 1, 8);
    Paste();
    ExpectCells({{1, 8, "\u2588", 0x31}, {2, 8, "\u2591", 0x31}});
}

TEST_F(Clipboard, CutPutsTheSelectionAndEmptiesIt)
{
    Select(2, 2, 3, 2);
    Frm->Taglia1->trigger();
    EXPECT_EQ(ClipboardText(), K + "4,8AB\n");
    EXPECT_EQ(Text(2, 2), "");
    EXPECT_EQ(Pair(2, 2), 16);
}

TEST_F(Clipboard, WholePictureAsIrcText)
{
    Frm->SELarghezza->setValue(3);
    Frm->SEAltezza->setValue(3);
    Frm->CopiaDisegno1->trigger();
    // A new picture's cells are black on white of their own, not the client's default.
    EXPECT_EQ(ClipboardText(), K + QStringLiteral("1,0   \n") + K + "1,0 " + K + "4,8AB\n" + K + "1,0 " +
                                   K + "4,08" "7" + K + "1,0 \n");
    EXPECT_EQ(Frm->CopiaDisegno1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
}

// Our own copy, read back from the clipboard's text, pastes the same block.
TEST_F(Clipboard, OurCopyPastedThroughItsText)
{
    Select(2, 2, 3, 3);
    Frm->Copia1->trigger();
    const QString copied = ClipboardText();
    // Another program hands the same text back: read as text, it gives the same cells.
    QApplication::clipboard()->clear();
    SetClipboardText(copied);
    Select(10, 8, 10, 8);
    Paste();
    ExpectCells({{10, 8, "A", 0x48}, {11, 8, "B", 0x48}, {10, 9, "7", 0x48}, {11, 9, " ", 16}});
}

TEST_F(Clipboard, ForeignIrcTextIsPastedAtTheCursor)
{
    EXPECT_FALSE(Frm->Incolla1->isEnabled());
    // IRC art from elsewhere: CR LF lines, a code per colour change, a reset.
    SetClipboardText(K + "12,3xy" + K + "4z\r\nw\r\n");
    EXPECT_TRUE(Frm->Incolla1->isEnabled()); // no copy needed first
    Select(5, 6, 9, 9);
    Paste();
    // A line without codes is in the client's default colours; the text's
    // rectangle is as wide as its longest line.
    ExpectCells({{5, 6, "x", 0xC3}, {6, 6, "y", 0xC3}, {7, 6, "z", 0x43},
                 {5, 7, "w", DefaultPair}, {6, 7, "", DefaultPair}, {8, 6, "", 16}});
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
    Frm->Annulla1->trigger();
    EXPECT_EQ(Text(5, 6), "");
    EXPECT_EQ(Pair(6, 6), 16);
}

// Text that another program put there after our copy wins over the copy buffer.
TEST_F(Clipboard, LaterForeignTextWinsOverOurCopy)
{
    Select(2, 2, 2, 2);
    Frm->Copia1->trigger();
    Select(12, 2, 12, 2);
    Paste();
    EXPECT_EQ(Text(12, 2), "A");
    SetClipboardText(QStringLiteral("q"));
    Paste();
    EXPECT_EQ(Text(12, 2), "q");
    EXPECT_EQ(Pair(12, 2), DefaultPair);
}

TEST_F(Clipboard, TooLargeTextIsCutWithTheOpensMessage)
{
    QString big;
    for (int r = 0; r < 3; ++r)
        big += QString(1005, QLatin1Char('o')) + QLatin1Char('\n');
    SetClipboardText(big);
    Dialogs->MessageAnswers.push_back(TDialogs::TMsgButton::Ok);
    Dialogs->MessageAnswers.push_back(TDialogs::TMsgButton::Yes);
    Select(1, 1, 1, 1);
    Paste();
    ASSERT_EQ(Dialogs->Messages.size(), 2u);
    EXPECT_EQ(Dialogs->Messages[0].Text,
              QStringLiteral("Il disegno letto è di 1005 x 3 celle; ne sono state tenute 1000 x 3 (al "
                             "massimo 1000 x 30000): il resto non è stato caricato."));
    EXPECT_EQ(Dialogs->Messages[0].Kind, TDialogs::TMsgKind::Information);
    // What is left still runs past the picture: it grows to hold it.
    EXPECT_EQ(Dialogs->Messages[1].Text,
              QStringLiteral("Il disegno incollato è di 1000 x 3 celle: ingrandire il disegno?"));
    EXPECT_EQ(Frm->FPicture->Cols(), 1000);
    EXPECT_EQ(Text(1000, 3), "o");
    EXPECT_EQ(Text(1001, 1), "");
    EXPECT_EQ(Text(1, 4), "");
}

TEST_F(Clipboard, ShortcutsOfTheEditMenu)
{
    Select(2, 2, 3, 2);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), K + "4,8AB\n");
    Select(6, 6, 6, 6);
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(7, 6), "B");
    Select(2, 2, 2, 2);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Text(2, 2), "");
    EXPECT_EQ(ClipboardText(), K + "4,8A\n");
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(ClipboardText().startsWith(K + QStringLiteral("1,0                    \n")));
}

// Del, Ins and F2 with any modifier keep their meaning: no shortcut takes them.
TEST_F(Clipboard, ToolKeysWithModifiersAreNotShortcuts)
{
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(Frm->TBClear->isChecked());
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(Frm->TBEdit->isChecked());
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_TRUE(Frm->TBSoloCar->isChecked());
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(Frm->TBClear->isChecked());
    EXPECT_EQ(Frm->FUndoStack->count(), 0);
}

} // namespace
