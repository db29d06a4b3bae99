/*
 * Drives one main window against real files in a temporary directory and reads the results back
 * for the tests to compare. The helpers that touch the document go through Form(), so the first of
 * them to run builds the window. Edits pass through the grid, the canvas or the widgets, while
 * colour pairs are read from FPicture. An ASSERT in a helper ends only that helper; the test body
 * goes on.
 */
#include "DocumentsFixture.h"
#include "PictureAccess.h"

#include "ColorMap.h"
#include "ProgramFolder.h"
#include "StatusBar.h"
#include "StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

void TDocumentsFixture::SetUp()
{
    ASSERT_TRUE(FDir.isValid());
    SetProgramFolder(FDir.path());
    // The clipboard outlives a test; no window starts with an earlier test's text.
    QApplication::clipboard()->clear();
}

void TDocumentsFixture::TearDown()
{
    // The window goes first, so that its destruction still runs with the test's program folder
    // set.
    FForm.reset();
    SetProgramFolder(QString());
}

TFrmMain& TDocumentsFixture::Form()
{
    if (!FForm)
        FForm = std::make_unique<TFrmMain>();
    return *FForm;
}

void TDocumentsFixture::RecreateForm()
{
    // The old window is destroyed before the new one is built, so two never exist at once.
    FForm.reset();
    Form();
}

QString TDocumentsFixture::Path(const QString& name) const { return FDir.filePath(name); }

void TDocumentsFixture::WriteFile(const QString& path, const std::string& bytes) const
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

std::string TDocumentsFixture::FileBytes(const QString& path) const
{
    QFile file(path);
    // The marker tells a file that can't be opened from an empty one, which gives "".
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

void TDocumentsFixture::Put(int col, int row, const std::string& text, int pair)
{
    Form().StringGrid1->SetCell(col, row, text);
    SetPairOf(*Form().FCanvas, col, row, static_cast<unsigned char>(pair));
}

void TDocumentsFixture::Paint(int col, int row)
{
    TFrmMain& form = Form();
    form.TBSelect->click();
    // The cursor is parked under the select tool; for column 5 it waits at 4, and Right then
    // enters 5 with the insert tool.
    form.StringGrid1->SetCursor(col - 1, row);
    form.TBEdit->click();
    QTest::sendKeyEvent(QTest::Click, form.StringGrid1, Qt::Key_unknown, QStringLiteral("X"), Qt::NoModifier);
    QTest::keyClick(form.StringGrid1, Qt::Key_Right);
}

void TDocumentsFixture::Select(int left, int top, int right, int bottom)
{
    Form().StringGrid1->SetSelection({left, top, right, bottom});
    // Read back, so that a rectangle the grid altered fails here.
    ASSERT_EQ(Form().StringGrid1->Selection(), (TGridRect{left, top, right, bottom}));
}

void TDocumentsFixture::SetDocSize(int cols, int rows)
{
    Form().SELarghezza->setValue(cols);
    Form().SEAltezza->setValue(rows);
    // The grid has one extra column and row: 20 columns give a ColCount of 21.
    ASSERT_EQ(Form().StringGrid1->ColCount(), cols + 1);
    ASSERT_EQ(Form().StringGrid1->RowCount(), rows + 1);
}

TDocumentSnapshot TDocumentsFixture::Snapshot()
{
    TDocumentSnapshot shot;
    shot.Cols = Form().StringGrid1->ColCount() - 1;
    shot.Rows = Form().StringGrid1->RowCount() - 1;
    // Row by row: cell (c, r) lands at index (r - 1) * Cols + c - 1.
    for (int r = 1; r <= shot.Rows; ++r) {
        for (int c = 1; c <= shot.Cols; ++c) {
            shot.Cells.push_back(Cell(c, r));
            shot.Pairs.push_back(Pair(c, r));
        }
    }
    return shot;
}

std::string TDocumentsFixture::Cell(int col, int row) { return Form().StringGrid1->Cell(col, row); }

int TDocumentsFixture::Pair(int col, int row) { return PairOf(*Form().FPicture, col, row); }

QString TDocumentsFixture::State() { return Form().StateWord(); }

QString TDocumentsFixture::FileName() { return Form().FPanelFile->text(); }

void TDocumentsFixture::ShowContextMenu()
{
    TStringGrid* grid = Form().StringGrid1;
    const QPoint at = grid->CellRect(grid->Col(), grid->Row()).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    // sendEvent returns after the handler has run, so the event may live on the stack.
    QApplication::sendEvent(grid->viewport(), &event);
    Form().PMModSelezione->hide();
}

void TDocumentsFixture::Choose(QAction* action)
{
    // Triggering a disabled action does nothing, so it has to fail here.
    ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
    action->trigger();
}

QStringList TDocumentsFixture::Failures() const
{
    QStringList texts;
    for (const auto& m : FDialogs.Messages) {
        if (m.Kind == TDialogs::TMsgKind::Error)
            texts << m.Text;
    }
    return texts;
}
