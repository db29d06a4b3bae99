#pragma once

#include "Ansi.h"
#include "ColorMap.h"
#include "ColorToolButton.h"
#include "Images.h"
#include "Main.h"
#include "PictureAccess.h"
#include "ScriptedDialogs.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "ToolBand.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A shown editor window driven for real: keys, mouse presses, drags and wheel
// notches go to its grid through QTest. Cell entries are counted as they
// reach the window's handler.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dialogs = std::make_unique<TScriptedDialogs>();
        // The clipboard outlives a test; no window starts with an earlier test's text.
        QApplication::clipboard()->clear();
        Frm = std::make_unique<TFrmMain>();
        Frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frm.get()));
        Frm->activateWindow();
        Grid()->setFocus();
        QApplication::processEvents();

        auto handler = Grid()->OnSelectCell;
        Grid()->OnSelectCell = [this, handler](int col, int row, bool& mayMove) {
            Entries.push_back({col, row});
            handler(col, row, mayMove);
        };
    }

    void TearDown() override
    {
        Frm.reset();
        Dialogs.reset();
    }

    TStringGrid* Grid() const { return Frm->StringGrid1; }

    std::string Text(int col, int row) const { return Grid()->Cell(col, row); }
    int Pair(int col, int row) const { return PairOf(*Frm->FPicture, col, row); }
    QString State() const { return Frm->FPanelState->text(); }
    QString ToolPanel() const { return Frm->FPanelTool->text(); }

    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(Grid(), key, mods);
    }
    void Keys(Qt::Key key, int times)
    {
        for (int i = 0; i < times; ++i)
            Key(key);
    }
    // Types one character the way the keyboard delivers it: a key event with text.
    void Type(QChar ch)
    {
        QTest::sendKeyEvent(QTest::Click, Grid(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    QPoint CellCentre(int col, int row) const { return Grid()->CellRect(col, row).center(); }

    void Press(int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(Grid()->viewport(), Qt::LeftButton, mods, CellCentre(col, row));
    }
    void Release(int col, int row)
    {
        QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(col, row));
    }
    void Click(int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Press(col, row, mods);
        Release(col, row);
    }
    // Holds the left button down while the pointer passes through the cells.
    void Drag(const std::vector<std::pair<int, int>>& cells)
    {
        Press(cells.front().first, cells.front().second);
        for (const auto& [c, r] : cells)
            MoveHeld(CellCentre(c, r));
        Release(cells.back().first, cells.back().second);
    }
    void MoveHeld(const QPoint& pos)
    {
        QMouseEvent move(QEvent::MouseMove, pos, Grid()->viewport()->mapToGlobal(pos), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Grid()->viewport(), &move);
    }
    void Wheel(int notches)
    {
        const QPoint pos = CellCentre(Grid()->Col(), Grid()->Row());
        QWheelEvent wheel(pos, Grid()->viewport()->mapToGlobal(pos), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Grid()->viewport(), &wheel);
    }

    void SetFontColor(int index)
    {
        while (Frm->CurrentFontColor() != index)
            Key(Qt::Key_F2);
    }
    void SetBackColor(int index)
    {
        while (Frm->CurrentBackColor() != index)
            Key(Qt::Key_F3);
    }

    // The insert tool with red (4) "X" on yellow (8), in the mode that writes all three.
    void ChooseInsertWithColours()
    {
        QTest::mouseClick(Frm->TBEdit, Qt::LeftButton);
        SetFontColor(4);
        SetBackColor(8);
        Type(QChar(u'X'));
    }

    // The grid's viewport as the user sees it.
    QImage RenderGrid() const
    {
        QApplication::processEvents();
        return Grid()->viewport()->grab().toImage();
    }
    // A pixel inside the cell, clear of its centred character.
    static QColor CornerPixel(const QImage& image, const QRect& cell)
    {
        return image.pixelColor(cell.left() + 1, cell.top() + 1);
    }
    QColor CellBackground(int col, int row) const
    {
        return CornerPixel(RenderGrid(), Grid()->CellRect(col, row));
    }
    // Whether any pixel of the cell's rectangle has the colour.
    static bool CellHasColour(const QImage& image, const QRect& cell, const QColor& colour)
    {
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    }

    // Whether the cell holds dark pixels: black text, antialiased.
    static bool CellHasInk(const QImage& image, const QRect& cell)
    {
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 100)
                    return true;
        return false;
    }

    // The screen colour of a colour number in the table in use.
    static QColor Palette(int index) { return PaletteColor(index); }

    std::unique_ptr<TScriptedDialogs> Dialogs;
    std::unique_ptr<TFrmMain> Frm;
    std::vector<std::pair<int, int>> Entries;
};
