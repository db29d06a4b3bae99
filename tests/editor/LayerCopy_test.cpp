// Modifica > "Copia livello": the active layer's own cells into the copy
// buffer, transparent ones too, so a paste leaves what lies under them.
#include "DocumentsFixture.h"

#include "IrcText.h"
#include "Picture.h"
#include "document/Document.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

namespace {

class LayerCopy : public TDocumentsFixture {
protected:
    TLayerStack& Stack() { return Form().Document().Layers(); }
    QAction* CopyLayer() { return Form().findChild<QAction*>(QStringLiteral("CopiaLivello1")); }
    // Row `row` of the picture shown, a character a cell ('.' empty).
    std::string ShownRow(int row)
    {
        std::string text;
        for (int col = 1; col <= Form().FPicture->Cols(); ++col) {
            const char32_t ch = Form().FPicture->At(col, row).Char;
            text += ch == 0 || ch == U' ' ? '.' : static_cast<char>(ch);
        }
        return text;
    }

    // The background holds "abc" on row 1 and "def" on row 2; "Livello 1"
    // above it holds only an "X" over the "b".
    void LayerWithAHole()
    {
        SetDocSize(4, 2);
        Put(1, 1, "a", 16);
        Put(2, 1, "b", 16);
        Put(3, 1, "c", 16);
        Put(1, 2, "d", 16);
        Put(2, 2, "e", 16);
        Put(3, 2, "f", 16);
        Form().NuovoLivello1->trigger();
        Paint(2, 1);
        Form().TBSelect->click();
        ASSERT_EQ(ShownRow(1), "aXc.");
    }
};

TEST_F(LayerCopy, IsInTheEditMenuWithAKeyOfItsOwn)
{
    QAction* copy = CopyLayer();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "Copia &livello");
    EXPECT_EQ(copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+C")));
    QMenu* edit = nullptr;
    for (QAction* menu : Form().menuBar()->actions())
        if (menu->text() == QLatin1String("&Modifica"))
            edit = menu->menu();
    ASSERT_NE(edit, nullptr);
    const QList<QAction*> entries = edit->actions();
    ASSERT_TRUE(entries.contains(Form().Copia1));
    EXPECT_EQ(entries.indexOf(copy), entries.indexOf(Form().Copia1) + 1);
    // No other action of the window answers the same key.
    for (QAction* other : Form().findChildren<QAction*>()) {
        if (other != copy) {
            EXPECT_FALSE(other->shortcuts().contains(copy->shortcut()))
                << other->text().toStdString();
        }
    }
}

struct TPasteCase {
    const char* Name;
    bool OnTheBackground; // pasted on the background layer, else on a new layer above the others
};

class LayerCopyPaste : public LayerCopy, public ::testing::WithParamInterface<TPasteCase> {};

TEST_P(LayerCopyPaste, TransparentCellsOfTheCopyDoNotCover)
{
    LayerWithAHole();
    Select(1, 1, 3, 1);
    Choose(CopyLayer());
    if (GetParam().OnTheBackground) {
        Stack().SetActive(0);
    } else {
        Form().NuovoLivello1->trigger();
        ASSERT_EQ(Stack().Active(), 2);
    }
    Select(1, 2, 1, 2);
    const int steps = Form().FUndoStack->count();
    Choose(Form().Incolla1);
    // The block floats until Enter places it.
    QTest::keyClick(Form().StringGrid1, Qt::Key_Return);
    EXPECT_EQ(ShownRow(2), "dXf.");
    EXPECT_EQ(Form().FUndoStack->count(), steps + 1);
    // The layer pasted on holds the "X" alone; the background keeps its cells.
    const TPicture& pasted = Stack().Cells(Stack().Active());
    EXPECT_EQ(pasted.At(2, 2).Char, U'X');
    EXPECT_EQ(Stack().Cells(0).At(1, 2).Char, U'd');
    EXPECT_EQ(Stack().Cells(0).At(3, 2).Char, U'f');
    if (!GetParam().OnTheBackground) {
        EXPECT_TRUE(IsTransparent(pasted.At(1, 2)) && IsTransparent(pasted.At(3, 2)));
    }
    Form().Annulla1->trigger();
    EXPECT_EQ(ShownRow(2), "def.");
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerCopyPaste,
                         ::testing::Values(TPasteCase{"OnALayerAbove", false},
                                           TPasteCase{"OnTheBackground", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LayerCopy, CopiesTheLayerNotWhatShowsAndPutsTheLayerAloneOnTheClipboard)
{
    LayerWithAHole();
    Select(1, 1, 3, 1);
    Choose(CopyLayer());
    // Pasted over other cells in the same picture: only the "X" lands.
    Stack().SetActive(0);
    Select(2, 2, 2, 2);
    Choose(Form().Incolla1);
    // The block floats until Enter places it.
    QTest::keyClick(Form().StringGrid1, Qt::Key_Return);
    EXPECT_EQ(ShownRow(2), "deX.");
    // The clipboard's text cannot be transparent: the layer alone shows the
    // blank around its "X".
    const TIrcTextBlock text = DecodeIrcText(QApplication::clipboard()->text().toStdString());
    ASSERT_EQ(text.Block.Cols(), 3);
    EXPECT_EQ(text.Block.At(2, 1).Char, U'X');
    for (const int col : {1, 3}) {
        const TCell cell = text.Block.At(col, 1);
        EXPECT_TRUE(cell.Char == 0 || cell.Char == U' ') << col;
    }
}

} // namespace
